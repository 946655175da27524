// The gamepad as a second keyboard: its sticks, triggers and buttons stand
// for the keys of the key map, so every rule that asks "is K held" or "was
// Enter tapped" hears the pad too, and keyboard and pad work side by side.
//
//   left stick      A / D / W / S, each axis past a dead zone of 0.25
//   right trigger   K (held, counts every frame like the key)
//   left trigger    M (held)
//   South (A/Cross) Enter, a tap
//   East (B/Circle) Space, a tap
//   Start           P, a tap
//   North (Y/Tri.)  O (the options screen), a tap
//   West (X/Square) B (the table of best jumps), a tap
//   Back            H (help), a tap
//   D-pad           the arrow keys, taps (moving about the options screen,
//                   scrolling the home screen's screens)
//   Back + Start    Escape, held while both are down; such a press of
//                   Start is not also a P tap, nor of Back an H tap, so no
//                   single press quits
//   right stick     mouse look (GamepadLook below)
//
// Taps follow the keyboard's sticky-key rule: a press and release counts
// once, when next asked for, however long ago it happened. Buttons that are
// already down when a pad is plugged in count only after they are pressed
// again, and pulling the pad out releases everything without a tap, so
// plugging in or out mid-jump changes nothing else.
#pragma once

#include "app/input/KeyMap.h"
#include "platform/Platform.h"

namespace quorvel::app {

constexpr float kStickDeadZone = 0.25f;
// Right-stick look at full deflection, in mouse pixels per second (the
// camera turns 0.005 rad per pixel, so about 140 degrees a second).
constexpr float kLookPixelsPerSecond = 480.0f;

// An axis inside the dead zone reads 0; outside it, the rest of the travel
// is stretched back to 0..1 with the axis's sign.
float pastDeadZone(float axis);
// A trigger (resting at -1, fully in at 1) counts once past a quarter of its travel.
bool triggerHeld(float axis);

// Whether the pad holds the key down in this state (sticks, triggers,
// Back+Start for Escape); taps are GamepadKeys' business.
bool gamepadHolds(const platform::GamepadState& pad, Key key);

class GamepadKeys {
public:
    // Takes this frame's pad state: notes presses and turns releases into
    // pending taps.
    void observe(const platform::GamepadState& pad);

    bool holds(Key key) const { return gamepadHolds(last_, key); }
    // True once per pending tap of the key's button; clears it.
    bool takeTap(Key key);
    // Forgets every pending tap.
    void dropTaps();

    // The mouse movement the right stick asks for over dt seconds, in whole
    // pixels; fractions are carried to the next frame.
    void lookStep(double dt, int& dx, int& dy);

private:
    platform::GamepadState last_;
    bool pressSeen_[platform::GamepadState::kButtonCount] = {};
    bool startIsChord_ = false;  // Back was down during this press of Start
    bool backIsChord_ = false;   // Start was down during this press of Back
    bool enterTap_ = false, spaceTap_ = false, pauseTap_ = false, optionsTap_ = false;
    bool bestJumpsTap_ = false, helpTap_ = false;
    bool upTap_ = false, downTap_ = false, leftTap_ = false, rightTap_ = false;
    float lookCarryX_ = 0, lookCarryY_ = 0;
};

}  // namespace quorvel::app
