// Which full-screen phase images a frame shows, decided from the phase flags
// alone. The overlay draws them in this order: home, then game over or win,
// then the blinking landing prompt, then the blinking flat-spin warning.
//
// Two pairs used to disagree on screen: a collision inside the landing band
// left "Press Enter to land" blinking under GAME OVER, and a win during a
// flat spin left the spin warning blinking over "Touchdown". An ended jump
// asks for nothing more, so once the game is over the landing prompt goes,
// and once the jump is won the flat-spin warning goes.
#pragma once

#include "app/draw/FramePicture.h"

namespace quorvel::app {

struct GameState;

// The images the phase flags ask for, before the blinking ones blink.
PhaseImages phaseImages(const GameState& state);

}  // namespace quorvel::app
