// Matte program, vertex stage: the flat quads without highlight (the sky
// box faces and the lens-flare elements, whose material has no specular).
//
// On a flat face every vertex has the same normal, so the light the texture
// program works out per pixel is one value for the whole face. It is worked
// out here, with the texture program's formula, and handed on unchanged
// ("flat") to every pixel:
//
//   light = sAmbient*mAmbient + sDiffuse*mDiffuse*max(N.L, 0)
//
// with N the world-space normal and L the direction "lightpos"; a vertex
// without a normal is lit as if it faced the light.
#version 330

// The texture program's locations: its meshes are drawn with this program.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;

uniform mat4 modelMatrix;
uniform mat4 viewMatrix;
uniform mat4 projectionMatrix;
uniform vec3 sDiffuse;
uniform vec3 sAmbient;
uniform vec3 lightpos;
uniform vec4 mDiffuse;
uniform vec4 mAmbient;

flat out vec3 light;
out vec2 texCoord;

void main() {
    vec4 world = modelMatrix * vec4(position, 1.0);
    vec3 worldNormal = transpose(inverse(mat3(modelMatrix))) * normal;
    float diffuseFactor = 1.0;
    if (dot(worldNormal, worldNormal) > 1e-12)
        diffuseFactor = max(dot(normalize(worldNormal), normalize(lightpos)), 0.0);
    light = sAmbient * mAmbient.rgb + sDiffuse * mDiffuse.rgb * diffuseFactor;
    texCoord = uv;
    gl_Position = projectionMatrix * viewMatrix * world;
}
