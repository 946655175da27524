#include "render/ScreenPointer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "render/GlState.h"
#include "render/ShaderProgram.h"
#include "render/Uniforms.h"

namespace quorvel::render {

namespace {

struct Point {
    float x, y;
};
using Outline = std::array<Point, kPointerCorners>;

// In lengths, the tip along +x: the tip, and the round back, a circle
// behind it met by the two lines from the tip that touch it.
constexpr float kTip = 0.5f;
constexpr float kBackCentre = -0.18f, kBackRadius = 0.3f;
constexpr float kRimWidth = 0.07f;  // lengths, square to the outline

// The outline counter-clockwise from the tip.
Outline fillShape() {
    Outline outline{};
    outline[0] = {kTip, 0};
    const double touch = std::acos(kBackRadius / (kTip - kBackCentre));  // from the axis, at the circle's centre
    const int arcPoints = kPointerCorners - 1;
    for (int k = 0; k < arcPoints; ++k) {
        const double a = touch + (2 * M_PI - 2 * touch) * k / (arcPoints - 1);
        outline[k + 1] = {static_cast<float>(kBackCentre + kBackRadius * std::cos(a)),
                          static_cast<float>(kBackRadius * std::sin(a))};
    }
    return outline;
}

// The outline grown by the rim's width: each corner moved out along the
// bisector of its two edges' outward normals, far enough that both edges
// move out by the width (a mitre).
Outline rimShape() {
    const Outline shape = fillShape();
    Outline grown{};
    const auto outward = [](Point from, Point to) {
        const float dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
        return Point{dy / length, -dx / length};
    };
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const Point before = shape[(i + shape.size() - 1) % shape.size()], at = shape[i],
                    after = shape[(i + 1) % shape.size()];
        const Point n1 = outward(before, at), n2 = outward(at, after);
        Point mitre{n1.x + n2.x, n1.y + n2.y};
        const float length = std::hypot(mitre.x, mitre.y);
        mitre = {mitre.x / length, mitre.y / length};
        const float stretch = kRimWidth / (mitre.x * n1.x + mitre.y * n1.y);
        grown[i] = {at.x + mitre.x * stretch, at.y + mitre.y * stretch};
    }
    return grown;
}

}  // namespace

ScreenPointer::ScreenPointer()
    : program_(std::make_unique<ShaderProgram>("Shader/pointer.vert", "Shader/pointer.frag",
                                               ShaderConstants{{"kPointerCorners", kPointerCorners}})) {
    glGenVertexArrays(1, &vertexArray_);
    const Outline rim = rimShape(), fill = fillShape();
    float corners[4 * kPointerCorners];
    for (int i = 0; i < kPointerCorners; ++i) {
        corners[2 * i] = rim[i].x, corners[2 * i + 1] = rim[i].y;
        corners[2 * (kPointerCorners + i)] = fill[i].x, corners[2 * (kPointerCorners + i) + 1] = fill[i].y;
    }
    glUseProgram(program_->program);
    uploadVec2s(*program_, "corners", corners, 2 * kPointerCorners);
}

ScreenPointer::~ScreenPointer() { glDeleteVertexArrays(1, &vertexArray_); }

float ScreenPointer::reach() {
    float farthest = 0;
    for (const Point& p : rimShape()) farthest = std::max(farthest, std::hypot(p.x, p.y));
    return farthest;
}

float ScreenPointer::tip() { return kTip; }

void ScreenPointer::draw(const PointerPlace& place, const float (&fill)[4], const float (&rim)[4], int windowWidth,
                         int windowHeight) {
    glUseProgram(program_->program);
    const float centre[2] = {place.x, place.y};
    const float direction[2] = {place.dx, place.dy};
    const float window[2] = {static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
    uploadVec2s(*program_, "centre", centre, 1);
    uploadVec2s(*program_, "direction", direction, 1);
    uploadVec2s(*program_, "windowSize", window, 1);
    uploadFloat(*program_, "pointerLength", place.length);
    uploadColor(*program_, "fillColour", fill[0], fill[1], fill[2], fill[3]);
    uploadColor(*program_, "rimColour", rim[0], rim[1], rim[2], rim[3]);
    glState().apply(overlayState(Blend::Alpha, false));
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 2 * 3 * (kPointerCorners - 2));
    glBindVertexArray(0);
}

}  // namespace quorvel::render
