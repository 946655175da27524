// AnimationClock: the play time the astronaut's animation is played at. It
// counts the seconds of play handed to it, from 0 at the start of a round,
// in milliseconds: the frames that play move it on, and nothing else does,
// so a pause, the home screen and the end of a jump hold the pose where it
// is, and a replay of the same frames poses the figure the same way.
#pragma once

#include <cstdint>

namespace quorvel::animation {

class AnimationClock {
public:
    // Another stretch of play, seconds; none below 0.
    void advance(double seconds) {
        if (seconds > 0) seconds_ += seconds;
    }
    // Whole milliseconds of play so far.
    int32_t elapsedMs() const;

private:
    double seconds_ = 0;
};

}  // namespace quorvel::animation
