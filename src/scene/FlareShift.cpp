/*
 * Turns camera angles into stored shifts and, on request, into a model matrix. Parallax is
 * multiplied in when an angle is set, so a new parallax shows only after the next angle call.
 */
#include "scene/FlareShift.h"

namespace quorvel::scene {

namespace {
constexpr float kPi = 3.1415927f;
}

void FlareShift::setHorizontalAngle(float angleRadians) { horizontalShift = (angleRadians - kPi) * parallax; }

void FlareShift::setVerticalAngle(float angleRadians) { verticalShift = parallax * angleRadians; }

Mat4 FlareShift::shiftedMatrix(double horizontalFactor) const {
    const float tx = horizontalFactor == 1.0 ? -horizontalShift
                                             : static_cast<float>(-horizontalShift * horizontalFactor);
    const float tz = static_cast<float>(-verticalShift * kGlowShiftFactor);
    return translate(baseMatrix, Vec3(tx, 0, tz));
}

}  // namespace quorvel::scene
