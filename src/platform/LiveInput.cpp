/*
 * Fills one frame record from the display: the clock first, then keys, mouse, wheel and pad.
 * Reading the keys uses up a tap, so a second reading in the same frame would miss it.
 */
#include "platform/LiveInput.h"

#include <cmath>

#include "platform/LegacyKeys.h"

namespace quorvel::platform {

double wholeMicroseconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }

bool LiveInput::beginFrame(FrameInput& frame) {
    const double now = wholeMicroseconds(display_.time());
    // Rounded again because subtracting two rounded clocks can leave a floating-point error. The
    // first frame's dt counts from zero on the display's clock.
    frame.dt = wholeMicroseconds(now - previousClock_);
    previousClock_ = now;
    frame.keys = readKeyStates(display_);
    display_.mousePosition(frame.mouseX, frame.mouseY);
    frame.wheel = display_.mouseWheel();
    frame.gamepad = display_.gamepad();
    return true;
}

KeyState readKeyState(Backend& display, int legacyKey) {
    if (!display.keyPressed(legacyKey)) return KeyState::Released;
    return display.keyPressed(legacyKey) ? KeyState::Held : KeyState::Tapped;
}

KeyStates readKeyStates(Backend& display) {
    KeyStates keys;
    for (int key : legacyKeyCodes())
        if (const KeyState state = readKeyState(display, key); state != KeyState::Released) keys[key] = state;
    return keys;
}

}  // namespace quorvel::platform
