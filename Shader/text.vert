// Text program, vertex stage: glyph quads in window pixels (from the
// lower-left corner) with the atlas texels they show and their colour.
#version 330

layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texel;
layout(location = 2) in vec4 colour;

uniform vec2 windowSize;  // pixels

out vec2 atlasTexel;
out vec4 textColour;

void main() {
    gl_Position = vec4(position / windowSize * 2.0 - 1.0, 0.0, 1.0);
    atlasTexel = texel;
    textColour = colour;
}
