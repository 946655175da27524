// Texture program, fragment stage.
//
// Lighting: the light is directional, shining from the direction "lightpos"
// in world space (the game uses (1, 1, 1)). With N the surface normal, L the
// light direction and H the half vector between L and the eye direction:
//
//   colour = texel * (sAmbient*mAmbient + sDiffuse*mDiffuse*max(N.L, 0))
//          + sSpecular*mSpecular*max(N.H, 0)^mShininess   (only where N.L > 0)
//
// clamped to [0, 1] per channel. The texture thus always shows through the
// ambient term, surfaces facing the light brighten towards ambient + diffuse,
// and the red tint the render pass puts on mDiffuse/mAmbient at high fall
// speed saturates red instead of overflowing. The alpha is the texel's own:
// the lens flare and the screen images are blended with it.
//
// A vertex without a normal (the particles) is lit as if it faced the
// light, without highlight.
#version 330

in vec3 worldNormal;
in vec3 toEye;
in vec2 texCoord;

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

uniform sampler2D colorTexture;
uniform vec4 mDiffuse;
uniform vec4 mSpecular;
uniform vec4 mAmbient;
uniform float mShininess;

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

    vec3 light = sAmbient * mAmbient.rgb + sDiffuse * mDiffuse.rgb * diffuseFactor;
    vec3 colour = texel.rgb * light + sSpecular * mSpecular.rgb * specularFactor;
    fragColor = vec4(clamp(colour, 0.0, 1.0), texel.a);
}
