// Every key the game reads, by its legacy key code, and the direction code
// the steering keys of one frame make. The keys are read through the
// frame's controls (Controls.h).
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
    kKeyPageUp = 298,    // scrolling a screen over the home screen
    kKeyPageDown = 299,
    kKeyG = 'G',  // the ghost
    kKeyB = 'B',  // the table of best jumps (home screen)
    kKeyH = 'H',  // help (home screen)
    kKeyF11 = 268,  // full screen or window
    kKeyKeypadEnter = 318,
};

// The steering keys held in one frame.
struct SteeringKeys {
    bool a = false, d = false, w = false, s = false, k = false, m = false, r = false;
};

// The direction code of a frame: the last held key in the order A, D, W, S,
// K, M, R decides.
scene::Direction steeringDirection(const SteeringKeys& held);

}  // namespace quorvel::app
