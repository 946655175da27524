/*
 * Answers the rules' questions from the frame record and the pad together, using up taps as they
 * are read. Pointer and wheel changes go both into the record, for later rules, and into the
 * request handed to the device.
 */
#include "app/input/Controls.h"

#include "app/input/KeyBindings.h"

namespace quorvel::app {

using platform::KeyState;

bool Controls::held(Key action) {
    if (captured_) return false;
    return keyHeld(boundKey(action)) || pad_.holds(action);
}

bool Controls::tapped(Key action) {
    if (captured_) return false;
    // When both devices tapped, the keyboard's tap is used up first and the pad's stays pending
    // for the next read.
    return keyTapped(boundKey(action)) || pad_.takeTap(action);
}

bool Controls::keyHeld(int legacyKey) {
    const auto found = frame_.keys.find(legacyKey);
    if (found == frame_.keys.end()) return false;
    if (found->second == KeyState::Tapped) {
        frame_.keys.erase(found);  // read pressed once, then up
        return true;
    }
    return found->second == KeyState::Held;
}

bool Controls::keyTapped(int legacyKey) {
    const auto found = frame_.keys.find(legacyKey);
    if (found == frame_.keys.end() || found->second != KeyState::Tapped) return false;
    frame_.keys.erase(found);
    return true;
}

void Controls::dropTaps() {
    // Erasing invalidates the iterator, so the loop continues from the one erase returns.
    for (auto key = frame_.keys.begin(); key != frame_.keys.end();)
        key = key->second == KeyState::Tapped ? frame_.keys.erase(key) : std::next(key);
    pad_.dropTaps();
}

void Controls::takeGamepadFrame(double dt) {
    pad_.observe(frame_.gamepad);
    int dx = 0, dy = 0;
    pad_.lookStep(dt, dx, dy);
    // A resting stick must not call moveCursor, since that would file a pointer request every
    // pass.
    if (dx != 0 || dy != 0) moveCursor(frame_.mouseX + dx, frame_.mouseY + dy);
}

void Controls::moveCursor(int x, int y) {
    frame_.mouseX = x;
    frame_.mouseY = y;
    request_.cursor = {x, y};
}

void Controls::setWheel(int position) {
    frame_.wheel = position;
    request_.wheel = position;
}

}  // namespace quorvel::app
