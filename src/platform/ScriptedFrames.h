// Frames a script hands to the game, for tests and benchmarks: every frame
// that begins takes the script's frame time, the keys it holds down, its
// pointer and its pad. What a script does between two passes it does to
// the frame under way (FrameInputBackend::frame()), which is the one the
// next pass reads: a tap goes in there, and a key held goes in there and
// into the script's held keys for the frames after.
#pragma once

#include "platform/FrameInput.h"

namespace quorvel::platform {

class ScriptedFrames final : public FrameSource {
public:
    bool beginFrame(FrameInput& frame) override {
        if (ended) return false;
        frame.dt = dt;
        frame.keys = held;
        frame.mouseX = mouseX;
        frame.mouseY = mouseY;
        frame.wheel = wheel;
        frame.gamepad = gamepad;
        return true;
    }

    double dt = 1.0 / 60;  // seconds, of every new frame
    KeyStates held;        // down in every new frame
    int mouseX = 0, mouseY = 0, wheel = 0;
    GamepadState gamepad;
    bool ended = false;    // no more frames: the window counts as closed
};

}  // namespace quorvel::platform
