// Particle program, fragment stage: each sprite a soft round spot, brightest
// at its centre and fading to nothing at its rim.
//
// Added over the scene (transparency on), a fragment whose alpha is under
// half a step of the window's 8 bits adds nothing that shows and is
// dropped: it costs no blending and passes no sample. Opaque (transparency
// off), the spot is the inner disc where the fade is a quarter or more,
// drawn in the sprite's colour; it holds the pixel nearest the sprite's
// centre, so no sprite of two pixels or more is lost.
#version 330

flat in vec4 sprite;
uniform int blended;  // shared with the vertex stage

const float kHalfStep = 0.5 / 255.0;

out vec4 fragColor;

void main() {
    vec2 p = gl_PointCoord * 2.0 - 1.0;
    float rim = max(1.0 - dot(p, p), 0.0);
    float fade = rim * rim;
    if (blended != 0) {
        float alpha = sprite.a * fade;
        if (alpha < kHalfStep) discard;
        fragColor = vec4(sprite.rgb, alpha);
    } else {
        if (dot(p, p) > 0.5) discard;
        fragColor = vec4(sprite.rgb, 1.0);
    }
}
