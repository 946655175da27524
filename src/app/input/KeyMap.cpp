/*
 * Folds the steering keys held in a frame into one code: each later test overwrites the earlier
 * ones, so A with W gives kSteerUp and no key gives kNoSteering.
 */
#include "app/input/KeyMap.h"

namespace quorvel::app {

scene::Direction steeringDirection(const SteeringKeys& held) {
    scene::Direction direction = scene::kNoSteering;
    if (held.a) direction = scene::kSteerLeft;
    if (held.d) direction = scene::kSteerRight;
    if (held.w) direction = scene::kSteerUp;
    if (held.s) direction = scene::kSteerDown;
    if (held.k) direction = scene::kFaster;
    if (held.m) direction = scene::kSlower;
    if (held.r) direction = scene::kResetCamera;
    return direction;
}

}  // namespace quorvel::app
