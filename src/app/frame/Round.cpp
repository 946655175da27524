#include "app/frame/Round.h"

#include <cstdlib>

#include "app/input/Controls.h"
#include "app/world/World.h"
#include "scene/Astronaut.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {
// The C library's sequence as a process starts it (never seeded means seed 1).
constexpr unsigned kStartRandomSeed = 1;

void resetClassState(Controls& controls) {
    scene::Astronaut::lateralOffset = 0;
    scene::Astronaut::verticalOffset = 0;
    scene::Astronaut::diveDepth = 0;
    scene::Astronaut::animationClock = animation::AnimationClock();
    scene::Astronaut::animationClockMs = 0;
    controls.setWheel(0);
    std::srand(kStartRandomSeed);
}
}  // namespace

bool playAgainRequested(GameState& s, double dt, Controls& controls) {
    if (!s.won && !s.gameOver) {
        s.endScreenUp = false;
        s.endScreenTime = 0;
        return false;
    }
    // The first pass that finds the jump ended follows the overlay that
    // first drew the end image; the clock counts from there.
    if (s.endScreenUp)
        s.endScreenTime += dt;
    else
        s.endScreenUp = true;
    const bool ready = s.endScreenTime >= kEndScreenSecondsBeforeReplay;
    if (!ready && s.inLandingBand) return false;  // the landing rule reads Enter first
    const bool tapped = controls.tapped(kKeyEnter);
    return ready && tapped;
}

void resetRecordForNewRound(GameState& s) {
    const int width = s.windowWidth, height = s.windowHeight;
    const render::DisplayOptions options = s.options;
    const float hudScale = s.hudScale;
    s = GameState();
    s.windowWidth = width;
    s.windowHeight = height;
    s.options = options;
    s.hudScale = hudScale;
}

void startNewRound(Controls& controls) {
    teardownWorld();
    resetRecordForNewRound(gameState);
    resetClassState(controls);
    setupWorld();
}

}  // namespace quorvel::app
