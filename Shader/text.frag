// Text program, fragment stage: the glyph's coverage at this pixel, fetched
// unfiltered (the quads lie on whole pixels, texel for pixel), as the
// colour's opacity. Uncovered pixels are left alone.
#version 330

in vec2 atlasTexel;
in vec4 textColour;

uniform sampler2D atlas;  // one byte a texel, in red

out vec4 fragColor;

void main() {
    float coverage = texelFetch(atlas, ivec2(atlasTexel), 0).r;
    if (coverage == 0.0) discard;
    fragColor = vec4(textColour.rgb, textColour.a * coverage);
}
