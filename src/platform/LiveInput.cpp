/*
 * Fills a frame record from the display's clock and devices, and reads keys separately, on
 * request.
 */
#include "platform/LiveInput.h"

#include <cmath>

namespace quorvel::platform {

double wholeMicroseconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }

bool LiveInput::beginFrame(FrameInput& frame) {
    const double now = wholeMicroseconds(display_.time());
    // Subtracting two rounded readings can leave a tiny binary remainder, hence the second
    // rounding. The first frame's dt counts from clock zero.
    frame.dt = wholeMicroseconds(now - previousClock_);
    previousClock_ = now;
    display_.mousePosition(frame.mouseX, frame.mouseY);
    frame.wheel = display_.mouseWheel();
    frame.gamepad = display_.gamepad();
    return true;
}

KeyState LiveInput::keyState(int legacyKey) { return readKeyState(display_, legacyKey); }

KeyState readKeyState(Backend& display, int legacyKey) {
    if (!display.keyPressed(legacyKey)) return KeyState::Released;
    // The first read may have used up a sticky press.
    return display.keyPressed(legacyKey) ? KeyState::Held : KeyState::Tapped;
}

}  // namespace quorvel::platform
