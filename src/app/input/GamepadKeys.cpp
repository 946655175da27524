/*
 * Turns successive pad states into held keys, one-shot taps and pointer steps. observe must run
 * first in a pass, because holds and lookStep work from the state it stores and takeTap from the
 * flags it sets. Taps are raised on release, not on press, which leaves time to see whether Back
 * and Start were pressed together.
 */
#include "app/input/GamepadKeys.h"

#include <cmath>

namespace quorvel::app {

namespace {
using Pad = platform::GamepadState;
}  // namespace

// With the 0.25 dead zone, 0.625 gives (0.625 - 0.25) / 0.75 = 0.5 and -0.625 gives -0.5. Output
// starts from 0 at the edge, so there is no jump there, and fmin caps it at 1.
float pastDeadZone(float axis) {
    const float magnitude = std::fabs(axis);
    if (magnitude <= kStickDeadZone) return 0;
    const float beyond = std::fmin((magnitude - kStickDeadZone) / (1 - kStickDeadZone), 1.0f);
    return axis < 0 ? -beyond : beyond;
}

// The axis is first mapped from -1..1 to 0..1; -0.5 maps to exactly 0.25 and still reads up.
bool triggerHeld(float axis) { return (axis + 1) * 0.5f > kStickDeadZone; }

bool gamepadHolds(const Pad& pad, Key key) {
    if (!pad.connected) return false;
    switch (key) {
        case kKeyA: return pastDeadZone(pad.axes[Pad::LeftX]) < 0;
        case kKeyD: return pastDeadZone(pad.axes[Pad::LeftX]) > 0;
        case kKeyW: return pastDeadZone(pad.axes[Pad::LeftY]) < 0;  // stick up reads negative
        case kKeyS: return pastDeadZone(pad.axes[Pad::LeftY]) > 0;
        case kKeyK: return triggerHeld(pad.axes[Pad::RightTrigger]);
        case kKeyM: return triggerHeld(pad.axes[Pad::LeftTrigger]);
        case kKeyEsc: return pad.buttons[Pad::Back] && pad.buttons[Pad::Start];
        default: return false;
    }
}

void GamepadKeys::observe(const Pad& pad) {
    if (!pad.connected) {
        // Unplugged: everything lets go, nothing counts as a tap.
        *this = GamepadKeys{};
        return;
    }
    // Comparing a new pad with itself yields no edges, so a button already down raises no tap when
    // it is let go.
    const Pad before = last_.connected ? last_ : pad;  // a new pad starts from what it holds
    for (int b = 0; b < Pad::kButtonCount; ++b) {
        const bool down = pad.buttons[b], wasDown = before.buttons[b];
        if (down && !wasDown) pressSeen_[b] = true;
        if (!down && wasDown && pressSeen_[b]) {
            pressSeen_[b] = false;
            if (b == Pad::South) enterTap_ = true;
            if (b == Pad::East) spaceTap_ = true;
            // The chord flags still describe the press that is ending, because they are updated
            // only after this loop. If Start is released first, its flag blocks the pause tap and
            // is then cleared, while Back's flag lasts until Back comes up too.
            if (b == Pad::Start && !startIsChord_) pauseTap_ = true;
            if (b == Pad::North) optionsTap_ = true;
            if (b == Pad::West) bestJumpsTap_ = true;
            if (b == Pad::Back && !backIsChord_) helpTap_ = true;
            if (b == Pad::DpadUp) upTap_ = true;
            if (b == Pad::DpadDown) downTap_ = true;
            if (b == Pad::DpadLeft) leftTap_ = true;
            if (b == Pad::DpadRight) rightTap_ = true;
        }
    }
    if (pad.buttons[Pad::Start] && pad.buttons[Pad::Back]) startIsChord_ = true;
    if (!pad.buttons[Pad::Start]) startIsChord_ = false;
    if (pad.buttons[Pad::Back] && pad.buttons[Pad::Start]) backIsChord_ = true;
    if (!pad.buttons[Pad::Back]) backIsChord_ = false;
    last_ = pad;
}

bool GamepadKeys::takeTap(Key key) {
    bool* pending = nullptr;
    switch (key) {
        case kKeyEnter: pending = &enterTap_; break;
        case kKeySpace: pending = &spaceTap_; break;
        case kKeyP: pending = &pauseTap_; break;
        case kKeyO: pending = &optionsTap_; break;
        case kKeyB: pending = &bestJumpsTap_; break;
        case kKeyH: pending = &helpTap_; break;
        case kKeyUp: pending = &upTap_; break;
        case kKeyDown: pending = &downTap_; break;
        case kKeyLeft: pending = &leftTap_; break;
        case kKeyRight: pending = &rightTap_; break;
        default: break;
    }
    // Several presses before a read leave one tap, since each is a flag and not a count.
    if (!pending || !*pending) return false;
    *pending = false;
    return true;
}

void GamepadKeys::dropTaps() {
    enterTap_ = spaceTap_ = pauseTap_ = optionsTap_ = bestJumpsTap_ = helpTap_ = false;
    upTap_ = downTap_ = leftTap_ = rightTap_ = false;
}

void GamepadKeys::lookStep(double dt, int& dx, int& dy) {
    dx = dy = 0;
    if (!last_.connected) return;
    // At full deflection and dt = 1/60 this adds 8 pixels. A slow push adding 0.8 a frame moves 0,
    // then 1 with 0.6 carried over; without the carry it would never move the pointer. The cast
    // truncates toward zero, so both directions behave alike.
    lookCarryX_ += pastDeadZone(last_.axes[Pad::RightX]) * kLookPixelsPerSecond * static_cast<float>(dt);
    lookCarryY_ += pastDeadZone(last_.axes[Pad::RightY]) * kLookPixelsPerSecond * static_cast<float>(dt);
    dx = static_cast<int>(lookCarryX_);
    dy = static_cast<int>(lookCarryY_);
    lookCarryX_ -= static_cast<float>(dx);
    lookCarryY_ -= static_cast<float>(dy);
}

}  // namespace quorvel::app
