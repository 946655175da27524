// Particle program, fragment stage: one colour for the whole fountain.
//
// A particle has no normal and samples its sprite at texture coordinate
// (0, 0), so the texture program lights it as a surface facing the light,
// without highlight: texel(0, 0) times the light at diffuse factor 1
// (parts/light.glsl), clamped to [0, 1], alpha the texel's. This is that
// value, without the per-pixel lighting work. The material is the one the
// render pass uploaded last before the particles (the fountain inherits
// it, red tint included).
#version 330

uniform sampler2D colorTexture;
#include "parts/light.glsl"

out vec4 fragColor;

void main() {
    vec4 texel = texture(colorTexture, vec2(0.0));
    fragColor = vec4(clamp(texel.rgb * surfaceLight(1.0), 0.0, 1.0), texel.a);
}
