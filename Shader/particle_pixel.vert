// Particle pixel program, vertex stage: one point per pixel the fountain
// colours, given by the processor at the pixel's centre in normalised
// device coordinates with the nearest particle's depth there. Drawn as
// points of size 1, each colours exactly its pixel; the fragment stage is
// the particle program's, so the colour is the fountain's.
#version 330

layout(location = 0) in vec3 position;

void main() {
    gl_Position = vec4(position, 1.0);
}
