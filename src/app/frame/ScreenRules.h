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

namespace quorvel::app {

struct GameState;

struct PhaseImages {
    bool home = false;
    bool gameOver = false;
    bool win = false;             // only while the game is not also over
    bool landingPrompt = false;   // blinks while shown
    bool flatSpinWarning = false; // blinks while shown
};

PhaseImages phaseImages(const GameState& state);

}  // namespace quorvel::app
