// Texture program, vertex stage: every object but the astronaut, the HUD
// quads and the particles.
//
// "position" is pinned to location 0 because the particle triangles are
// fed straight to generic attribute 0, without asking the program. "normal"
// and "uv" are pinned too, to the locations the matte program uses, so a
// mesh set up for this program draws with either. Lighting is done per pixel
// in world space; this stage hands on the world-space normal, the direction
// to the eye and the texture coordinate. The camera and the light come from
// the "View" block every program shares.
#version 330

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;

uniform mat4 modelMatrix;
// The camera and the light, shared by every program (render/SharedUniforms.h).
layout(std140) uniform View {
    mat4 viewMatrix;
    mat4 projectionMatrix;
    vec3 eyePosition;  // the eye in world space
    vec3 sDiffuse;
    vec3 sSpecular;
    vec3 sAmbient;
    vec3 lightpos;
};

out vec3 worldNormal;
out vec3 toEye;
out vec2 texCoord;

void main() {
    vec4 world = modelMatrix * vec4(position, 1.0);
    // Inverse transpose keeps normals perpendicular under non-uniform scales.
    worldNormal = transpose(inverse(mat3(modelMatrix))) * normal;
    toEye = eyePosition - world.xyz;
    texCoord = uv;
    gl_Position = projectionMatrix * viewMatrix * world;
}
