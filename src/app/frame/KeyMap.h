// Every key the game polls, by its legacy key code, and the two ways a key is
// read: held (down in this frame) and tapped (pressed and released once).
#pragma once

#include "scene/Direction.h"

namespace quorvel::app {

enum Key : int {
    kKeyEsc = 257,
    kKeyA = 'A',
    kKeyD = 'D',
    kKeyW = 'W',
    kKeyS = 'S',
    kKeyK = 'K',
    kKeyM = 'M',
    kKeyR = 'R',
    kKeySpace = ' ',
    kKeyEnter = 294,
    kKeyF2 = 259,
    kKeyF3 = 260,
    kKeyF4 = 261,
    kKeyF5 = 262,
    kKeyF7 = 264,  // mute
    kKeyF8 = 265,
    kKeyF9 = 266,
    kKeyP = 'P',
    kKeyO = 'O',    // options screen
    kKeyUp = 283,   // the options screen's arrows
    kKeyDown = 284,
    kKeyLeft = 285,
    kKeyRight = 286,
    kKeyG = 'G',  // the ghost
    kKeyF11 = 268,  // full screen or window
};

// Both read the key the player gave the action (KeyBindings.h), and read
// nothing while the options screen has the keyboard.
// Held: the key is down in this frame's poll.
bool isHeld(Key key);

// Tapped: a poll reads the key pressed and a second poll right after reads it
// released. With sticky keys a key released since the last poll reads pressed
// once, so every press and release counts exactly once, in the first frame
// after the release; a key still held reads pressed twice and does not count.
bool wasTapped(Key key);

// The same for one physical key, bindings and capture aside (the options
// screen's own reading).
bool isKeyHeld(int legacyKey);
bool wasKeyTapped(int legacyKey);

// The steering keys held in one frame.
struct SteeringKeys {
    bool a = false, d = false, w = false, s = false, k = false, m = false, r = false;
};

// The direction code of a frame: the last held key in the order A, D, W, S,
// K, M, R decides.
scene::Direction steeringDirection(const SteeringKeys& held);

}  // namespace quorvel::app
