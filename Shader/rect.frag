// Rectangle program, fragment stage: one colour, blended by its alpha.
#version 330

uniform vec4 colour;

out vec4 fragColor;

void main() {
    fragColor = colour;
}
