#include "app/PlayerFrame.h"

#include "app/GamepadKeys.h"
#include "app/Round.h"
#include "app/WindowFollow.h"

namespace quorvel::app {

void beginPlayerFrame(GameState& state, double dt) {
    takeGamepadFrame(dt);  // first: the pad's South button may be the Enter below
    if (playAgainRequested(state, dt)) startNewRound();
    followWindow(state);
}

}  // namespace quorvel::app
