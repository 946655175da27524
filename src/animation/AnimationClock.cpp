/*
 * Latches the first time point it is given and measures later ones against it in whole
 * milliseconds, fractions dropped.
 */
#include "animation/AnimationClock.h"

namespace quorvel::animation {

int32_t AnimationClock::elapsedMs(Clock::time_point now) {
    if (!start_) start_ = now;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - *start_);
    return static_cast<int32_t>(elapsed.count());
}

}  // namespace quorvel::animation
