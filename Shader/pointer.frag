// Pointer program, fragment stage: the rim's or the fill's colour, blended
// by its alpha.
#version 330

flat in vec4 colour;

out vec4 fragColor;

void main() {
    fragColor = colour;
}
