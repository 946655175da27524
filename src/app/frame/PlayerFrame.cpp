#include "app/frame/PlayerFrame.h"

#include "app/frame/GamepadKeys.h"
#include "app/frame/Round.h"
#include "app/frame/WindowFollow.h"

namespace quorvel::app {

void beginPlayerFrame(GameState& state, double dt) {
    takeGamepadFrame(dt);  // first: the pad's South button may be the Enter below
    if (playAgainRequested(state, dt)) startNewRound();
    followWindow(state);
}

}  // namespace quorvel::app
