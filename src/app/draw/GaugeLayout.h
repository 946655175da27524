// Where the altitude gauge lands on the screen, and what is placed on and
// beside it: the two needles and the altitude read-out.
//
// The gauge is the shared 20 x 20 quad, drawn by its own fixed camera at a
// spot that depends on the window width, so its place in pixels changes with
// the window's size and aspect. Everything beside it is laid out from its
// projected rectangle, so the read-out stays next to the dial at any size.
//
// The dial reads 0 to 9 clockwise from 12 o'clock. The long needle turns once
// per 10000 ft, the short one once per 100000 ft: at 128100 ft the long one
// points at 8.1 and the short one at 2.81.
#pragma once

#include <string>

#include "render/Math.h"

namespace quorvel::app {

// The gauge sits in the lower right; how far right depends on the window
// width (x = 54, 59, 75 or 85 for 800, 1024, 1280, 1920 pixels, else 60).
float gaugeOffsetX(int windowWidth);
Mat4 gaugeMatrix(int windowWidth);
// The gauge's scale and translation without the final quarter turn: the
// frame in which the dial lies in the x-y plane, centred on the origin, 12
// o'clock along +y. The needles are placed in it.
Mat4 gaugePlacement(int windowWidth);

// A screen quad (the gauge, the phase images): scale, translate, then a
// quarter turn about x to face the viewer.
Mat4 screenQuadMatrix(const Vec3& scaling, const Vec3& translation);

// A rectangle in window pixels, from the lower-left corner (the way text is
// placed).
struct ScreenRect {
    double left = 0, bottom = 0, right = 0, top = 0;
};

// The gauge quad's rectangle in a window of the given size.
ScreenRect gaugeScreenRect(int windowWidth, int windowHeight);
// The rectangle of any screen quad (the shared quad under the gauge's fixed
// camera) with this model matrix.
ScreenRect screenQuadRect(const Mat4& model, int windowWidth, int windowHeight);

// The read-out's baseline origin: its right end a small gap left of the
// gauge, its middle at the gauge's middle height, never left of the window.
struct TextOrigin {
    double x = 0, y = 0;
};
// The gap and the text's half height grow with the HUD scale.
TextOrigin altitudeReadoutOrigin(const ScreenRect& gauge, int textWidthPixels, float hudScale = 1);
// What the read-out says at an altitude ("128100 ft ").
std::string altitudeReadoutText(float altitudeFeet);

// Turns of each needle from 12 o'clock, 0 <= turns < 1. Altitudes below 0
// wind backwards like a real drum would not, so they are clamped at 0.
struct NeedleTurns {
    float longNeedle = 0;   // one turn per 10000 ft
    float shortNeedle = 0;  // one turn per 100000 ft
};
NeedleTurns needleTurns(float altitudeFeet);

// Reading of a needle on the dial's 0..9 scale (ten divisions a turn).
inline float dialReading(float turns) { return turns * 10; }

enum class Needle { Long, Short };

// The needle quad's model matrix: a thin strip from the dial's centre
// towards the turned direction, in the gauge's frame.
Mat4 needleMatrix(int windowWidth, Needle needle, float turns);

}  // namespace quorvel::app
