// Flare program, vertex stage: the lens-flare elements in one draw
// (effects/FlareBatch.h). Each corner comes as a point (u, v) of the flare
// quad, the element it belongs to and that element's sprite; the quad's
// plane turns (u, v) into the quad's own coordinates, and the element's
// matrix places it. The light is the matte program's (matte.vert): one
// value for the flat element, from the quad's normal.
#version 330

layout(location = 0) in vec2 uv;
layout(location = 1) in vec2 slot;  // element, sprite

uniform mat4 elementMatrices[8];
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

void main() {
    mat4 modelMatrix = elementMatrices[int(slot.x)];
    vec3 position = quadOrigin + uv.x * quadAlongU + uv.y * quadAlongV;
    vec4 world = modelMatrix * vec4(position, 1.0);
    vec3 worldNormal = transpose(inverse(mat3(modelMatrix))) * quadNormal;
    float diffuseFactor = 1.0;
    if (dot(worldNormal, worldNormal) > 1e-12)
        diffuseFactor = max(dot(normalize(worldNormal), normalize(lightpos)), 0.0);
    light = sAmbient * mAmbient.rgb + sDiffuse * mDiffuse.rgb * diffuseFactor;
    sprite = int(slot.y);
    texCoord = uv;
    gl_Position = projectionMatrix * viewMatrix * world;
}
