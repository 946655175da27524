// Rectangle program, vertex stage: the four corners of one rectangle in
// window pixels (from the lower-left corner), made from its two opposite
// corners by gl_VertexID, as a strip of two triangles that face the viewer.
#version 330

uniform vec2 corners[2];  // lower left, upper right
uniform vec2 windowSize;  // pixels

void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vec2 pixel = mix(corners[0], corners[1], corner);
    gl_Position = vec4(pixel / windowSize * 2.0 - 1.0, 0.0, 1.0);
}
