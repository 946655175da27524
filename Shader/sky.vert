// Sky program, vertex stage: the six sky box faces in one instanced draw of
// the shared quad, each instance placed by its own face's matrix. Otherwise
// the matte program's vertex stage (matte.vert), to the same numbers: the
// light of a flat face worked out once per vertex, handed on unchanged.
#version 330

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;

uniform mat4 faceMatrices[6];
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
    mat4 modelMatrix = faceMatrices[gl_InstanceID];
    vec4 world = modelMatrix * vec4(position, 1.0);
    vec3 worldNormal = transpose(inverse(mat3(modelMatrix))) * normal;
    float diffuseFactor = 1.0;
    if (dot(worldNormal, worldNormal) > 1e-12)
        diffuseFactor = max(dot(normalize(worldNormal), normalize(lightpos)), 0.0);
    light = sAmbient * mAmbient.rgb + sDiffuse * mDiffuse.rgb * diffuseFactor;
    texCoord = uv;
    gl_Position = projectionMatrix * viewMatrix * world;
}
