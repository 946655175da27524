// The game's one light on a surface. The light is directional, shining from
// the direction "lightpos" in world space (the game uses (1, 1, 1)). With N
// the surface normal and L the light direction, a texel is lit by
//
//   sAmbient*mAmbient + sDiffuse*mDiffuse*max(N.L, 0)
//
// The texture thus always shows through the ambient term, and surfaces
// facing the light brighten towards ambient + diffuse. A surface without a
// normal (length 0) is lit as if it faced the light.
#include "view.glsl"
#include "material.glsl"
#include "normal.glsl"

// max(N.L, 0), or 1 without a normal.
float facingLight(vec3 worldNormal) {
    float diffuseFactor = 1.0;
    if (dot(worldNormal, worldNormal) > 1e-12)
        diffuseFactor = max(dot(normalize(worldNormal), normalize(lightpos)), 0.0);
    return diffuseFactor;
}

// What a texel is multiplied by at that diffuse factor.
vec3 surfaceLight(float diffuseFactor) {
    return sAmbient * mAmbient.rgb + sDiffuse * mDiffuse.rgb * diffuseFactor;
}

// On a flat face every vertex has the same normal, so the light is one
// value for the whole face, worked out in the vertex stage.
vec3 flatFaceLight(mat4 modelMatrix, vec3 normal) {
    return surfaceLight(facingLight(normalMatrixOf(modelMatrix) * normal));
}
