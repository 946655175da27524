/*
 * Lets the live Escape replace the frame's own only when it is not released, so a recorded press
 * survives.
 */
#include "app/demo/LiveEscape.h"

#include "app/input/KeyMap.h"
#include "platform/LiveInput.h"

namespace quorvel::app {

void addLiveEscape(platform::Backend* display, platform::FrameInput& frame) {
    if (!display) return;
    const platform::KeyState escape = platform::readKeyState(*display, kKeyEsc);
    if (escape != platform::KeyState::Released) frame.keys[kKeyEsc] = escape;
}

}  // namespace quorvel::app
