#include "app/World.h"

#include "app/GameState.h"
#include "platform/Platform.h"

namespace quorvel::app {

void setupWorld() {
    GameState& g = gameState;
    platform::setWindowTitle("quorvel");
    // The mouse goes to the centre before it is hidden and locked, so the
    // camera's first frame sees no movement.
    platform::setMousePos(g.windowWidth / 2, g.windowHeight / 2);
    platform::hideAndLockCursor();
    // Tap detection relies on sticky keys.
    platform::enableStickyKeys();
}

void teardownWorld() {}

}  // namespace quorvel::app
