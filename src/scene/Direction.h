// The steering code handed to every scene object's update once per frame:
// exactly one per frame, decided by the last held key in the order A, D, W,
// S, K, M, R.
#pragma once

namespace quorvel::scene {

enum Direction : int {
    kNoSteering = 0,
    kSteerLeft = 1,    // A
    kSteerRight = 2,   // D
    kSteerUp = 3,      // W
    kSteerDown = 4,    // S
    kFaster = 5,       // K
    kSlower = 6,       // M
    kResetCamera = 7,  // R
};

}  // namespace quorvel::scene
