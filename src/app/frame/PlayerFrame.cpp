/*
 * Sets up a requested round before following the window, and reports it so the caller can restart
 * the frame clock.
 */
#include "app/frame/PlayerFrame.h"

#include "app/frame/Round.h"
#include "app/frame/WindowFollow.h"

namespace quorvel::app {

bool beginPlayerFrame(GameState& state, double dt, Controls& controls) {
    const bool newRound = playAgainRequested(state, dt, controls);
    if (newRound) startNewRound(controls);
    followWindow(state, controls);
    return newRound;
}

}  // namespace quorvel::app
