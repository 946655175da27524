// The live keyboard, mouse, wheel, gamepad and clock of a real display as a
// source of frame records, for playing (and recording) a game as it is
// played.
//
// Everything is read once per frame, at its start, right after the buffer
// swap has processed the window system's events: the clock, whose dt is
// kept to whole microseconds so that the text of a recording gives back
// exactly the same numbers; every key there is, each read twice in a row,
// which tells held (pressed both times) from tapped (pressed, then up:
// GLFW's sticky key, now used up); the mouse, the wheel and the pad.
#pragma once

#include "platform/FrameInput.h"

namespace quorvel::platform {

// dt rounded to whole microseconds.
double wholeMicroseconds(double seconds);

class LiveInput final : public FrameSource {
public:
    explicit LiveInput(Backend& display) : display_(display) {}

    bool beginFrame(FrameInput& frame) override;

private:
    Backend& display_;  // not owned
    double previousClock_ = 0;  // seconds, the display's clock at the last frame start (rounded)
};

// Reads one key of a display the way LiveInput does.
KeyState readKeyState(Backend& display, int legacyKey);

// Every key of a display that is not up, read the way LiveInput does.
KeyStates readKeyStates(Backend& display);

}  // namespace quorvel::platform
