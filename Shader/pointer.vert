// Pointer program, vertex stage: one teardrop in window pixels (from the
// lower-left corner), its rim and then its fill, each a fan of triangles
// from the tip over its outline, the corners picked by gl_VertexID from
// those handed over in lengths (tip along +x), then turned to the
// direction, scaled to the length and moved to the centre.
#version 330

uniform vec2 corners[2 * kPointerCorners];  // the rim's outline, then the fill's, from the tip round
uniform vec2 centre;        // pixels
uniform vec2 direction;     // unit, where the tip points
uniform float pointerLength;  // pixels
uniform vec2 windowSize;    // pixels
uniform vec4 rimColour;
uniform vec4 fillColour;

flat out vec4 colour;

void main() {
    const int perPart = 3 * (kPointerCorners - 2);
    int part = gl_VertexID / perPart;  // 0 the rim, 1 the fill
    int inPart = gl_VertexID % perPart;
    int corner = inPart % 3 == 0 ? 0 : inPart / 3 + inPart % 3;
    vec2 p = corners[part * kPointerCorners + corner] * pointerLength;
    vec2 turned = vec2(p.x * direction.x - p.y * direction.y, p.x * direction.y + p.y * direction.x);
    gl_Position = vec4((centre + turned) / windowSize * 2.0 - 1.0, 0.0, 1.0);
    colour = part == 0 ? rimColour : fillColour;
}
