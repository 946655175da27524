// Controls: one pass's input as the rules read it, made by the main loop
// from the frame's record (platform/FrameInput.h) and handed to every rule
// that needs keys, taps, the mouse or the wheel. Nothing above platform/
// asks a device anything; a rule's test hands it a record.
//
// Keys keep the sticky-key rule the game was written for: a held key reads
// pressed for the whole frame; a tapped key (pressed and released since the
// last poll) reads pressed once, by whichever rule reads it first, and is
// then up. A tap no rule read waits in the record for the next frame, so a
// rule that reads a key only where it means something (Enter on the home
// screen or in the landing band, Space in a flat spin) still gets a tap
// made before: the order in which the rules run is the order in which
// they get the taps.
//
// The gamepad stands beside the keyboard (GamepadKeys.h): either one holding
// or tapping a key counts.
//
// The player's actions are asked for by their standard key (KeyMap.h) and
// read through the player's bindings (KeyBindings.h). While a screen over
// the game (the options screen, the table of best jumps, the help) has
// captured the keyboard, every action reads up, so nothing it is given
// (Enter, Esc, the letter keys) also starts a jump, quits or steers; it
// reads the physical keys itself.
//
// The pointer is the mouse as the frame found it; a rule that moves it (the
// camera back to the centre, a reset of the zoom's wheel) moves it here for
// the rules after it, and the main loop passes the move on to the device
// once the rules have run.
#pragma once

#include "app/input/GamepadKeys.h"
#include "app/input/KeyMap.h"
#include "platform/FrameInput.h"

namespace quorvel::app {

class Controls {
public:
    // frame and pad are the loop's; both lose the taps read through here.
    Controls(platform::FrameInput& frame, GamepadKeys& pad, bool keysCaptured = false)
        : frame_(frame), pad_(pad), captured_(keysCaptured) {}

    // --- The player's actions, through the bindings; up while captured ---
    bool held(Key action);
    bool tapped(Key action);

    // --- One physical key and the pad's own taps, bindings and capture aside ---
    bool keyHeld(int legacyKey);
    bool keyTapped(int legacyKey);
    bool padTapped(Key key) { return pad_.takeTap(key); }
    // Forgets every tap not read yet, the keyboard's and the pad's.
    void dropTaps();

    void captureKeys(bool captured) { captured_ = captured; }
    bool keysCaptured() const { return captured_; }

    // --- The pointer (window pixels) and the wheel (steps) ---
    int mouseX() const { return frame_.mouseX; }
    int mouseY() const { return frame_.mouseY; }
    int wheel() const { return frame_.wheel; }
    void moveCursor(int x, int y);
    void setWheel(int position);
    // What the rules asked of the mouse in this pass.
    const platform::PointerRequest& pointerRequest() const { return request_; }

    // The pad's part of the frame, taken once at the pass's start: its
    // presses and releases become the pad's holds and taps, and the right
    // stick moves the pointer (the camera turns by the pointer's distance
    // from the window's centre; stick up looks up, like the mouse).
    void takeGamepadFrame(double dt);

private:
    platform::FrameInput& frame_;
    GamepadKeys& pad_;
    bool captured_;
    platform::PointerRequest request_;
};

}  // namespace quorvel::app
