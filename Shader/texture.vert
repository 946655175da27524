// Texture program, vertex stage: every object but the astronaut, the HUD
// quads and the particles.
//
// "position", "normal" and "uv" are pinned to the locations the matte and
// lit programs use, so a mesh set up for this program draws with either.
// Lighting is done per pixel in world space; this stage hands on the
// world-space normal, the direction to the eye and the texture coordinate.
// The camera and the light come from the "View" block every program shares.
#version 330

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;

uniform mat4 modelMatrix;
#include "parts/view.glsl"
#include "parts/normal.glsl"

out vec3 worldNormal;
out vec3 toEye;
out vec2 texCoord;

void main() {
    vec4 world = modelMatrix * vec4(position, 1.0);
    worldNormal = normalMatrixOf(modelMatrix) * normal;
    toEye = eyePosition - world.xyz;
    texCoord = uv;
    gl_Position = projectionMatrix * viewMatrix * world;
}
