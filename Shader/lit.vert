// Lit program, vertex stage: the texture program's vertex stage for the
// world objects, with the two values that are the same for every vertex of
// a draw handed in by the render pass instead of worked out per vertex:
// "normalMatrix", transpose(inverse(mat3(modelMatrix))), and "eyePosition",
// the eye in world space (inverse(viewMatrix) applied to the origin). The
// fragment stage is the texture program's own.
#version 330

// The texture program's locations: its meshes are drawn with this program.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;

uniform mat4 modelMatrix;
uniform mat4 viewMatrix;
uniform mat4 projectionMatrix;
uniform mat3 normalMatrix;
uniform vec3 eyePosition;

out vec3 worldNormal;
out vec3 toEye;
out vec2 texCoord;

void main() {
    vec4 world = modelMatrix * vec4(position, 1.0);
    worldNormal = normalMatrix * normal;
    toEye = eyePosition - world.xyz;
    texCoord = uv;
    gl_Position = projectionMatrix * viewMatrix * world;
}
