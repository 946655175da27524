// Particle program, vertex stage: the particle triangles carry nothing but
// their corners, fed to generic attribute 0 without asking the program.
//
// The position is carried through the very expression the texture program
// uses, so every corner lands on the same point of the screen and the
// tiny triangles cover exactly the pixels they covered there.
#version 330

layout(location = 0) in vec3 position;

uniform mat4 modelMatrix;
uniform mat4 viewMatrix;
uniform mat4 projectionMatrix;

void main() {
    vec4 world = modelMatrix * vec4(position, 1.0);
    gl_Position = projectionMatrix * viewMatrix * world;
}
