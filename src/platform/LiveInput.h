// The live keyboard, mouse, wheel, gamepad and clock of a real display as a
// source of frame records, for recording a game as it is played.
//
// The clock is read once per frame, at its start, and its dt is kept to
// whole microseconds, so that the text of a recording gives back exactly
// the same numbers. A key is read from the display the first time the game
// asks for it in a frame: two reads in a row tell held (pressed both times)
// from tapped (pressed, then up: GLFW's sticky key, now used up), so the game
// sees what it would have seen from the display itself.
#pragma once

#include "platform/FrameInput.h"

namespace quorvel::platform {

// dt rounded to whole microseconds.
double wholeMicroseconds(double seconds);

class LiveInput final : public FrameSource {
public:
    explicit LiveInput(Backend& display) : display_(display) {}

    bool beginFrame(FrameInput& frame) override;
    KeyState keyState(int legacyKey) override;

private:
    Backend& display_;  // not owned
    double previousClock_ = 0;  // seconds, the display's clock at the last frame start (rounded)
};

// Reads one key of a display the way LiveInput does.
KeyState readKeyState(Backend& display, int legacyKey);

}  // namespace quorvel::platform
