// Particle program, fragment stage: one colour for the whole fountain.
//
// A particle has no normal and samples its sprite at texture coordinate
// (0, 0), so the texture program lights it as a surface facing the light,
// without highlight:
//
//   colour = texel(0, 0) * (sAmbient*mAmbient + sDiffuse*mDiffuse)
//
// clamped to [0, 1], alpha the texel's. This is that value, without the
// per-pixel lighting work. The material is the one the render pass
// uploaded last before the particles (the fountain inherits it, red tint
// included).
#version 330

uniform sampler2D colorTexture;
uniform vec3 sDiffuse;
uniform vec3 sAmbient;
uniform vec4 mDiffuse;
uniform vec4 mAmbient;

out vec4 fragColor;

void main() {
    vec4 texel = texture(colorTexture, vec2(0.0));
    vec3 light = sAmbient * mAmbient.rgb + sDiffuse * mDiffuse.rgb;
    fragColor = vec4(clamp(texel.rgb * light, 0.0, 1.0), texel.a);
}
