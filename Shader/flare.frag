// Flare program, fragment stage: the element's sprite under its light, as
// the matte program's fragment stage (matte.frag) gives it. The four sprites
// are the layers of one array texture, with the levels and filters their
// own textures have.
//
// An outline (wholeQuads 0) is drawn only while the flare is added to what
// lies under it. Then a fragment whose colour or alpha is under half a step
// of the window's 8 bits adds nothing that shows, and is dropped: it costs
// no blending, and the faint edges of a sprite's lit cells pass no samples.
// Whole quads are drawn opaque (transparency off), their black included.
#version 330

flat in vec3 light;
flat in int sprite;
in vec2 texCoord;

uniform sampler2DArray sprites;  // big glow, halo, hard glow, streaks
uniform int wholeQuads;          // shared with the vertex stage

const float kHalfStep = 0.5 / 255.0;

out vec4 fragColor;

void main() {
    vec4 texel = texture(sprites, vec3(texCoord, float(sprite)));
    vec3 colour = clamp(texel.rgb * light, 0.0, 1.0);
    if (wholeQuads == 0 && (max(max(colour.r, colour.g), colour.b) < kHalfStep || texel.a < kHalfStep)) discard;
    fragColor = vec4(colour, texel.a);
}
