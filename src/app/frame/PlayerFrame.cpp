#include "app/frame/PlayerFrame.h"

#include "app/frame/GamepadKeys.h"
#include "app/frame/Round.h"
#include "app/frame/WindowFollow.h"

namespace quorvel::app {

bool beginPlayerFrame(GameState& state, double dt) {
    takeGamepadFrame(dt);  // first: the pad's South button may be the Enter below
    const bool newRound = playAgainRequested(state, dt);
    if (newRound) startNewRound();
    followWindow(state);
    return newRound;
}

}  // namespace quorvel::app
