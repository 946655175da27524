/*
 * The home image follows its own flag alone; a finished jump masks both prompts, and game over
 * also masks the win.
 */
#include "app/frame/ScreenRules.h"

#include "app/state/GameState.h"

namespace quorvel::app {

PhaseImages phaseImages(const GameState& s) {
    PhaseImages images;
    images.home = s.homeScreen;
    images.gameOver = s.gameOver;
    images.win = s.won && !s.gameOver;
    images.landingPrompt = s.inLandingBand && !s.won && !s.gameOver;
    images.flatSpinWarning = s.inFlatSpin && !s.gameOver && !s.won;
    return images;
}

}  // namespace quorvel::app
