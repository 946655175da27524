// Text program, fragment stage: the glyph's coverage and its outline's at
// this pixel, fetched unfiltered (the quads lie on whole pixels, texel for
// pixel). The glyph in its colour is laid over its outline in black, and
// the two together over the picture by their joint opacity, so the line
// reads over the sun as over black space. Pixels neither covers are left
// alone.
#version 330

in vec2 atlasTexel;
in vec4 textColour;

uniform sampler2D atlas;  // the glyphs in red, their outlines in green, one byte each

out vec4 fragColor;

const vec3 outlineColour = vec3(0.0);

void main() {
    vec2 cover = texelFetch(atlas, ivec2(atlasTexel), 0).rg;
    float fill = cover.r;
    float opacity = fill + (1.0 - fill) * cover.g;  // the glyph over its outline
    if (opacity == 0.0) discard;
    vec3 colour = (textColour.rgb * fill + outlineColour * (1.0 - fill) * cover.g) / opacity;
    fragColor = vec4(colour, textColour.a * opacity);
}
