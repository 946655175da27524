/*
 * Rounds the gathered seconds of play down to whole milliseconds.
 */
#include "animation/AnimationClock.h"

#include <cmath>

namespace quorvel::animation {

int32_t AnimationClock::elapsedMs() const { return static_cast<int32_t>(std::floor(seconds_ * 1000)); }

}  // namespace quorvel::animation
