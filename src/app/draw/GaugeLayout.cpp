/*
 * Computes where the gauge, its read-out and its needles go, without drawing anything. The window
 * width picks the gauge's offset, which gaugeMatrix and gaugePlacement combine with the same
 * scale, so dial and needles move together. The dial's matrix is projected to a pixel rectangle
 * from which the read-out is placed, while the needles are built directly in the gauge's frame.
 */
#include "app/draw/GaugeLayout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "scene/Altimeter.h"

namespace quorvel::app {

namespace {
constexpr float kGaugeScale = 0.005f;
constexpr float kGaugeY = -25;
constexpr float kQuadHalfSize = 10;        // the shared quad spans -10..10 (model units)
constexpr float kDialRadius = 8.4f;        // the dial's face in the gauge image, quad units
constexpr double kReadoutGapPixels = 12;   // between the read-out's end and the gauge, at HUD scale 1
constexpr double kReadoutHalfHeight = 6;   // half the 18-pixel font's capital height (HUD scale 1)
constexpr float kFeetPerLongTurn = 10000;
constexpr float kFeetPerShortTurn = 100000;

struct NeedleShape {
    float length, width;  // quad units
};
NeedleShape shapeOf(Needle needle) {
    return needle == Needle::Long ? NeedleShape{0.8f * kDialRadius, 0.45f} : NeedleShape{0.5f * kDialRadius, 0.8f};
}

float turnsOf(float feet, float feetPerTurn) {
    // At 23500 ft the long needle gets 3500 / 10000 = 0.35 of a turn and the short one 0.235.
    const float turns = std::fmod(feet, feetPerTurn) / feetPerTurn;
    return turns < 0 ? 0 : turns;
}
}  // namespace

float gaugeOffsetX(int windowWidth) {
    switch (windowWidth) {
        case 800: return 54;
        case 1024: return 59;
        case 1280: return 75;
        case 1920: return 85;
        default: return 60;
    }
}

Mat4 gaugeMatrix(int windowWidth) {
    return screenQuadMatrix(Vec3(kGaugeScale, kGaugeScale, kGaugeScale), Vec3(gaugeOffsetX(windowWidth), kGaugeY, 0));
}

Mat4 gaugePlacement(int windowWidth) {
    return translate(scale(Mat4(), Vec3(kGaugeScale, kGaugeScale, kGaugeScale)), Vec3(gaugeOffsetX(windowWidth), kGaugeY, 0));
}

Mat4 screenQuadMatrix(const Vec3& scaling, const Vec3& translation) {
    // The translation is applied inside the scaling, so it counts in quad units: a y of -25 at
    // scale 0.005 moves the gauge by -0.125.
    return rotate(translate(scale(Mat4(), scaling), translation), 90, Vec3(1, 0, 0));
}

ScreenRect gaugeScreenRect(int windowWidth, int windowHeight) {
    return screenQuadRect(gaugeMatrix(windowWidth), windowWidth, windowHeight);
}

ScreenRect screenQuadRect(const Mat4& model, int windowWidth, int windowHeight) {
    const Mat4 toClip = scene::gaugeProjectionMatrix(windowWidth, windowHeight) * scene::gaugeViewMatrix() * model;
    // Starts inside out, so the first corner sets all four sides and the others can only widen
    // them.
    ScreenRect rect{1e30, 1e30, -1e30, -1e30};
    for (float x : {-kQuadHalfSize, kQuadHalfSize})
        for (float z : {-kQuadHalfSize, kQuadHalfSize}) {
            const Vec4 clip = toClip * Vec4(x, 0, z, 1);
            // Maps -1..1 to the window's width: 0.5 in a window of 1280 pixels gives 0.75 * 1280 =
            // 960.
            const double px = (clip.x / clip.w + 1) * 0.5 * windowWidth;
            const double py = (clip.y / clip.w + 1) * 0.5 * windowHeight;
            rect.left = std::min(rect.left, px), rect.right = std::max(rect.right, px);
            rect.bottom = std::min(rect.bottom, py), rect.top = std::max(rect.top, py);
        }
    return rect;
}

TextOrigin altitudeReadoutOrigin(const ScreenRect& gauge, int textWidthPixels, float hudScale) {
    TextOrigin origin;
    // With the gauge's left edge at 1000, a text of 120 pixels and HUD scale 1, x is 1000 - 12 -
    // 120 = 868.
    origin.x = std::max(0.0, gauge.left - kReadoutGapPixels * hudScale - textWidthPixels);
    origin.y = (gauge.bottom + gauge.top) * 0.5 - kReadoutHalfHeight * hudScale;
    return origin;
}

std::string altitudeReadoutText(float altitudeFeet) {
    // Default stream formatting keeps six significant digits, so 12345.67 reads "12345.7 ft ".
    std::ostringstream text;
    text << altitudeFeet << " ft ";
    return text.str();
}

NeedleTurns needleTurns(float altitudeFeet) {
    NeedleTurns turns;
    if (altitudeFeet <= 0) return turns;
    turns.longNeedle = turnsOf(altitudeFeet, kFeetPerLongTurn);
    turns.shortNeedle = turnsOf(altitudeFeet, kFeetPerShortTurn);
    return turns;
}

Mat4 needleMatrix(int windowWidth, Needle needle, float turns) {
    const NeedleShape shape = shapeOf(needle);
    // Clockwise from 12 o'clock is a negative turn about the viewer's axis.
    Mat4 m = rotate(gaugePlacement(windowWidth), -360.0f * turns, Vec3(0, 0, 1));
    // Moves the strip out by half its length, so that it turns about its end and not its middle:
    // the long needle is 0.8 * 8.4 = 6.72 units long and shifts by 3.36.
    m = translate(m, Vec3(0, shape.length * 0.5f, 0));
    m = scale(m, Vec3(shape.width / (2 * kQuadHalfSize), shape.length / (2 * kQuadHalfSize), 1));
    return rotate(m, 90, Vec3(1, 0, 0));  // the quad's image top becomes the needle's tip
}

}  // namespace quorvel::app
