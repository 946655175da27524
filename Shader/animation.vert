// Animation program, vertex stage: the skinned astronaut.
//
// Each vertex is blended by up to four of the kMaxBones bone matrices: with
// weights w and bone numbers i (whole numbers stored as floats),
//   skinned = w.x*B[i.x]*p + w.y*B[i.y]*p + w.z*B[i.z]*p + w.w*B[i.w]*p
// and the normal likewise, then the texture program's chain (texture.vert).
// A vertex no bone influences (all weights 0) keeps its bind pose rather
// than collapsing to the origin.
#version 330

layout(location = 0) in vec3 position;
in vec3 normal;
in vec2 uv;
in vec4 inBoneWeights;
in vec4 inBoneIndices;

uniform mat4 modelMatrix;
#include "parts/view.glsl"
#include "parts/normal.glsl"
uniform mat4 boneMatrices[kMaxBones];

out vec3 worldNormal;
out vec3 toEye;
out vec2 texCoord;

mat4 bone(float index) {
    return boneMatrices[clamp(int(index + 0.5), 0, kMaxBones - 1)];
}

void main() {
    mat4 skin = inBoneWeights.x * bone(inBoneIndices.x) + inBoneWeights.y * bone(inBoneIndices.y) +
                inBoneWeights.z * bone(inBoneIndices.z) + inBoneWeights.w * bone(inBoneIndices.w);
    float totalWeight = inBoneWeights.x + inBoneWeights.y + inBoneWeights.z + inBoneWeights.w;
    if (totalWeight == 0.0) skin = mat4(1.0);

    vec4 skinnedPosition = skin * vec4(position, 1.0);
    vec3 skinnedNormal = mat3(skin) * normal;

    vec4 world = modelMatrix * skinnedPosition;
    worldNormal = normalMatrixOf(modelMatrix) * skinnedNormal;
    toEye = eyePosition - world.xyz;
    texCoord = uv;
    gl_Position = projectionMatrix * viewMatrix * world;
}
