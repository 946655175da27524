// Texture program, fragment stage, and the animation program's too: the
// astronaut sits in the same light as the scenery.
//
// The texel under the light (parts/light.glsl), plus a highlight: with H
// the half vector between the light direction and the eye direction,
//
//   colour = texel * light + sSpecular*mSpecular*max(N.H, 0)^mShininess
//
// (the highlight only where N.L > 0), clamped to [0, 1] per channel, so the
// red tint the render pass puts on mDiffuse/mAmbient at high fall speed
// saturates red instead of overflowing. The alpha is the texel's own: the
// lens flare and the screen images are blended with it. A vertex without a
// normal is lit as if it faced the light, without highlight.
#version 330

in vec3 worldNormal;
in vec3 toEye;
in vec2 texCoord;

#include "parts/light.glsl"
uniform sampler2D colorTexture;

out vec4 fragColor;

void main() {
    vec4 texel = texture(colorTexture, texCoord);
    vec3 L = normalize(lightpos);

    float diffuseFactor = 1.0;
    float specularFactor = 0.0;
    if (dot(worldNormal, worldNormal) > 1e-12) {
        vec3 N = normalize(worldNormal);
        diffuseFactor = max(dot(N, L), 0.0);
        if (diffuseFactor > 0.0 && dot(toEye, toEye) > 1e-12) {
            vec3 H = normalize(L + normalize(toEye));
            specularFactor = pow(max(dot(N, H), 0.0), max(mShininess, 1.0));
        }
    }

    vec3 colour = texel.rgb * surfaceLight(diffuseFactor) + sSpecular * mSpecular.rgb * specularFactor;
    fragColor = vec4(clamp(colour, 0.0, 1.0), texel.a);
}
