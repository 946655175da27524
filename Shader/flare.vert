// Flare program, vertex stage: the lens-flare elements in one draw
// (effects/FlareBatch.h), six corners an instance. An element's instances
// are the rectangles of its outline, read from outlineRects in cells of the
// sprite, or one whole quad in the quad's own triangles. The quad's plane
// turns each corner's (u, v) into the quad's own coordinates, and the
// element's matrix places it. The light is the matte program's
// (matte.vert): one value for the flat element, from the quad's normal.
#version 330

uniform mat4 elementMatrices[8];
uniform ivec4 elementRuns[8];  // first rectangle, end of the element's instances, sprite
uniform usamplerBuffer outlineRects;  // x0, y0, x1, y1 in cells
uniform int wholeQuads;
uniform int reversed;  // the quad's front is clockwise in (u, v)
uniform vec2 quadCorners[6];
uniform vec3 quadOrigin;
uniform vec3 quadAlongU;
uniform vec3 quadAlongV;
uniform vec3 quadNormal;
uniform mat4 viewMatrix;
uniform mat4 projectionMatrix;
uniform vec3 sDiffuse;
uniform vec3 sAmbient;
uniform vec3 lightpos;
uniform vec4 mDiffuse;
uniform vec4 mAmbient;

flat out vec3 light;
flat out int sprite;
out vec2 texCoord;

const float kOutlineCells = 128.0;  // effects/FlareOutline.h
// A rectangle's two triangles, counter-clockwise in (u, v).
const vec2 kCorners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));

void main() {
    int element = 0;
    while (element < 7 && gl_InstanceID >= elementRuns[element].y) ++element;
    int start = element == 0 ? 0 : elementRuns[element - 1].y;
    vec2 uv;
    if (wholeQuads != 0) {
        uv = quadCorners[gl_VertexID];
    } else {
        uvec4 rect = texelFetch(outlineRects, elementRuns[element].x + gl_InstanceID - start);
        vec2 corner = reversed != 0 ? kCorners[gl_VertexID].yx : kCorners[gl_VertexID];
        uv = mix(vec2(rect.xy), vec2(rect.zw), corner) / kOutlineCells;
    }
    mat4 modelMatrix = elementMatrices[element];
    vec3 position = quadOrigin + uv.x * quadAlongU + uv.y * quadAlongV;
    vec4 world = modelMatrix * vec4(position, 1.0);
    vec3 worldNormal = transpose(inverse(mat3(modelMatrix))) * quadNormal;
    float diffuseFactor = 1.0;
    if (dot(worldNormal, worldNormal) > 1e-12)
        diffuseFactor = max(dot(normalize(worldNormal), normalize(lightpos)), 0.0);
    light = sAmbient * mAmbient.rgb + sDiffuse * mDiffuse.rgb * diffuseFactor;
    sprite = elementRuns[element].z;
    texCoord = uv;
    gl_Position = projectionMatrix * viewMatrix * world;
}
