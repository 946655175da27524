// One frame's input as a single record: the frame time, the keys, the mouse,
// the wheel and the gamepad. The keyboard, the autopilot and a replay file
// are all sources of these records, and a recording is a list of them.
//
// A key has three states, as GLFW's sticky keys give them: up, held down at
// the poll, or tapped (pressed and released since the last read, so it
// reads pressed exactly once more).
#pragma once

#include <map>

#include "platform/Platform.h"

namespace quorvel::platform {

enum class KeyState { Released, Held, Tapped };

struct FrameInput {
    double dt = 0;                  // seconds since the previous frame's clock reading
    std::map<int, KeyState> keys;   // legacy key code -> state; absent keys are up
    int mouseX = 0, mouseY = 0;     // pixels, window coordinates
    int wheel = 0;                  // wheel position in steps
    GamepadState gamepad;           // connected false when there is none
};

// Where frames come from. beginFrame is asked once per frame, right after
// the previous frame's buffer swap (and once when the frames start); it
// returns false when there are no more frames, which closes the window.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual bool beginFrame(FrameInput& frame) = 0;
    // A key the frame does not mention, read for the first time this frame:
    // its state now. Only a live keyboard knows more than "up".
    virtual KeyState keyState(int legacyKey) {
        (void)legacyKey;
        return KeyState::Released;
    }
};

// Where finished frames go (a recording). A frame is finished when the next
// one begins, or when the frames stop, with every key the game read in it.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void frameFinished(const FrameInput& frame) = 0;
};

}  // namespace quorvel::platform
