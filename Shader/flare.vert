// Flare program, vertex stage: the lens-flare elements in one draw
// (effects/FlareBatch.h), six corners an instance. An element's instances
// are the rectangles of its outline, read from outlineRects in cells of the
// sprite, or one whole quad in the quad's own triangles. The quad's plane
// turns each corner's (u, v) into the quad's own coordinates, and the
// element's matrix places it. The light is the matte program's
// (matte.vert): one value for the flat element, from the quad's normal.
#version 330

uniform mat4 elementMatrices[kMostFlareElements];
uniform ivec4 elementRuns[kMostFlareElements];  // first rectangle, end of the element's instances, sprite
uniform usamplerBuffer outlineRects;  // x0, y0, x1, y1 in cells
uniform int wholeQuads;
uniform int reversed;  // the quad's front is clockwise in (u, v)
uniform vec2 quadCorners[6];
uniform vec3 quadOrigin;
uniform vec3 quadAlongU;
uniform vec3 quadAlongV;
uniform vec3 quadNormal;
#include "parts/light.glsl"

flat out vec3 light;
flat out int sprite;
out vec2 texCoord;

// A rectangle's two triangles, counter-clockwise in (u, v).
const vec2 kCorners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));

void main() {
    int element = 0;
    while (element < kMostFlareElements - 1 && gl_InstanceID >= elementRuns[element].y) ++element;
    int start = element == 0 ? 0 : elementRuns[element - 1].y;
    vec2 uv;
    if (wholeQuads != 0) {
        uv = quadCorners[gl_VertexID];
    } else {
        uvec4 rect = texelFetch(outlineRects, elementRuns[element].x + gl_InstanceID - start);
        vec2 corner = reversed != 0 ? kCorners[gl_VertexID].yx : kCorners[gl_VertexID];
        uv = mix(vec2(rect.xy), vec2(rect.zw), corner) / float(kOutlineCells);
    }
    mat4 modelMatrix = elementMatrices[element];
    vec3 position = quadOrigin + uv.x * quadAlongU + uv.y * quadAlongV;
    vec4 world = modelMatrix * vec4(position, 1.0);
    light = flatFaceLight(modelMatrix, quadNormal);
    sprite = elementRuns[element].z;
    texCoord = uv;
    gl_Position = projectionMatrix * viewMatrix * world;
}
