// AnimationClock: the wall-clock time the astronaut's animation is played
// at. It starts at the first animated draw and counts milliseconds from
// there, whatever the game does: pausing, the fall speed or skipped frames
// never change the animation's speed, and an astronaut that was not drawn
// for a while has moved on when it is drawn again.
//
// A steady clock, so the pose follows real time rather than processor time
// and a change of the system time cannot make it jump.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace quorvel::animation {

class AnimationClock {
public:
    using Clock = std::chrono::steady_clock;

    // Milliseconds since the first reading; the first reading starts the
    // clock and gives 0.
    int32_t elapsedMs(Clock::time_point now);
    int32_t elapsedMs() { return elapsedMs(Clock::now()); }

    bool started() const { return start_.has_value(); }

private:
    std::optional<Clock::time_point> start_;  // the first reading
};

}  // namespace quorvel::animation
