// Matte program, vertex stage: the flat quads without highlight (the lens
// flare's elements drawn one by one, and the sky box's faces when they
// cannot go together), whose material has no specular colour.
//
// On a flat face every vertex has the same normal, so the light the texture
// program works out per pixel is one value for the whole face: it is worked
// out here (parts/light.glsl) and handed on unchanged ("flat") to every
// pixel.
//
// With FACE_MATRICES defined (sky.vert) each instance is placed by its own
// face's matrix instead of "modelMatrix".
#version 330

// The texture program's locations: its meshes are drawn with this program.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;

#ifdef FACE_MATRICES
uniform mat4 faceMatrices[kSkyboxFaces];
#else
uniform mat4 modelMatrix;
#endif
#include "parts/light.glsl"

flat out vec3 light;
out vec2 texCoord;

void main() {
#ifdef FACE_MATRICES
    mat4 model = faceMatrices[gl_InstanceID];
#else
    mat4 model = modelMatrix;
#endif
    vec4 world = model * vec4(position, 1.0);
    light = flatFaceLight(model, normal);
    texCoord = uv;
    gl_Position = projectionMatrix * viewMatrix * world;
}
