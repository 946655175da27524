// One frame's input as a single record: the frame time, the keys, the mouse,
// the wheel and the gamepad. The keyboard, the autopilot and a replay file
// are all sources of these records, and a recording is a list of them.
//
// A key has three states, as GLFW's sticky keys give them: up, held down at
// the poll, or tapped (pressed and released since the last poll). The game
// reads a frame's keys through app::Controls, which uses a tap up as it is
// read (it reads pressed exactly once); a tap nobody reads in its frame
// waits for the next one (FrameInputBackend.h), as a sticky key does.
#pragma once

#include <map>
#include <optional>
#include <utility>

#include "platform/Platform.h"

namespace quorvel::platform {

enum class KeyState { Released, Held, Tapped };

// Legacy key code -> state; absent keys are up.
using KeyStates = std::map<int, KeyState>;

struct FrameInput {
    double dt = 0;                  // seconds since the previous frame's clock reading
    KeyStates keys;
    int mouseX = 0, mouseY = 0;     // pixels, window coordinates
    int wheel = 0;                  // wheel position in steps
    GamepadState gamepad;           // connected false when there is none
};

// What a pass asks of the mouse once its rules have run: the cursor put
// somewhere (the camera turns by its distance from the window's centre, so
// it goes back there every frame) and the wheel's position set (the zoom's
// reset). Nothing: left as it is.
struct PointerRequest {
    std::optional<std::pair<int, int>> cursor;  // window pixels
    std::optional<int> wheel;                   // steps
};

// Where frames come from. beginFrame is asked once per frame, right after
// the previous frame's buffer swap (and once when the frames start), and
// fills in the whole frame, every key it knows of included; it returns
// false when there are no more frames, which closes the window.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual bool beginFrame(FrameInput& frame) = 0;
};

// Where finished frames go (a recording). A frame is finished when the next
// one begins, or when the frames stop, with its keys as it began (a tap it
// carried over from the frame before included).
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void frameFinished(const FrameInput& frame) = 0;
};

}  // namespace quorvel::platform
