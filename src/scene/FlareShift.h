// How a lens-flare element follows the camera. Each element rests at its
// base matrix; turning the camera slides it along its local x axis and
// tilting slides it along its local z axis (vertical on screen, since the
// elements are turned 90 degrees about x), each in proportion to the
// element's parallax, so the row of elements seems spread in depth. At the
// start view (horizontal angle pi, vertical 0) every element is at rest.
#pragma once

#include "render/Math.h"

namespace quorvel::scene {

struct FlareShift {
    float horizontalShift = 0;  // (horizontal angle - pi) * parallax
    float verticalShift = 0;    // vertical angle * parallax
    float parallax = 0;         // how strongly the element follows the camera
    Mat4 baseMatrix;            // the element's resting model matrix

    void setHorizontalAngle(float angleRadians);
    void setVerticalAngle(float angleRadians);
    // baseMatrix * T(tx, 0, tz) with tx = -horizontalShift * horizontalFactor
    // and tz = -verticalShift * 0.03, each product rounded to float.
    Mat4 shiftedMatrix(double horizontalFactor) const;
};

// The glows and halos move by 0.03 of their horizontal shift; the streaks by
// all of it.
constexpr double kGlowShiftFactor = 0.03;
constexpr double kStreakShiftFactor = 1.0;

}  // namespace quorvel::scene
