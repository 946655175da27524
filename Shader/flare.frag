// Flare program, fragment stage: the element's sprite under its light, as
// the matte program's fragment stage (matte.frag) gives it. The four sprites
// are the layers of one array texture, with the levels and filters their
// own textures have.
#version 330

flat in vec3 light;
flat in int sprite;
in vec2 texCoord;

uniform sampler2DArray sprites;  // big glow, halo, hard glow, streaks

out vec4 fragColor;

void main() {
    vec4 texel = texture(sprites, vec3(texCoord, float(sprite)));
    fragColor = vec4(clamp(texel.rgb * light, 0.0, 1.0), texel.a);
}
