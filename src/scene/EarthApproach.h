// How the Earth comes nearer, shared by its three levels of detail: each
// update turns it one degree per second about its own z axis and moves it
// towards the viewer by fall speed / 30 units per second (1/30 at the start,
// 10 at the top speed), adding the same distance to its progress. From
// progress 262 on the ground is near (the lens flare hides).
#pragma once

#include "render/Math.h"

namespace quorvel::scene {

constexpr double kNearGroundProgress = 262;

// Turns and moves the model matrix for one update and returns the distance
// moved (units), which the level adds to its progress.
double approachEarth(Mat4& modelMatrix, double dt, float speed);

inline bool isNearGroundAt(double progress) { return progress >= kNearGroundProgress; }

}  // namespace quorvel::scene
