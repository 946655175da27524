#include "app/frame/MainLoop.h"

#include <GL/glew.h>

#include <cstdio>

#include "app/frame/FrameCap.h"
#include "app/frame/KeyMap.h"
#include "app/draw/Passes.h"
#include "app/frame/PlayerFrame.h"
#include "app/options/MuteKey.h"
#include "app/options/OptionsScreen.h"
#include "app/options/PlayerOptions.h"
#include "app/frame/RecordKeeper.h"
#include "app/world/SoundBank.h"
#include "platform/Platform.h"
#include "platform/QuitSignals.h"
#include "state/GameState.h"

namespace quorvel::app {

namespace {
constexpr double kCollisionCueSeconds = 3.0;
constexpr int kCollisionLimit = 5;
}  // namespace

void collisionCue(GameState& state, double dt) {
    if (!state.collisionPending) return;
    if (state.collisionCueTime == 0) {
        SoundBank* bank = state.soundBank;
        playSound(bank, bank ? bank->screamSound : nullptr);
        state.collisionCount += 1;
        state.collisionCueTime = 0 + dt;
    } else if (state.collisionCueTime > 0 && state.collisionCueTime <= kCollisionCueSeconds) {
        state.collisionCueTime += dt;
    } else if (state.collisionCueTime > kCollisionCueSeconds) {
        state.collisionPending = false;
        SoundBank* bank = state.soundBank;
        playSound(bank, bank ? bank->deepSpaceStream : nullptr);
        state.collisionCueTime = 0;
    }
    // A negative cue time does nothing.
}

void applyCollisionLimit(GameState& state) {
    if (state.collisionCount == kCollisionLimit) state.gameOver = true;
}

bool runPass(FrameClock& clock) {
    GameState& g = gameState;
    clearFrame();

    const double now = platform::getTime();
    const double dt = now - clock.previousTime;
    clock.previousTime = now;

    if (beginPlayerFrame(g, dt)) beginRecordedRound(clock);  // play again, window size, gamepad
    optionsScreenPass(g);  // while open, the rules below read no keys
    optionHudPass(dt);  // may toggle pause before the step looks at it
    mutePass(g, dt);
    if (!g.options.paused && !g.homeScreen) physics::stepPhysics(g.physics, dt);
    updateFrame(dt);
    physics::checkContacts(g.physics, g.collisionPending);
    collisionCue(g, dt);
    applyCollisionLimit(g);
    renderPass();
    overlayPass(dt);
    drawOptionsScreen(g);

    platform::swapBuffers();  // also processes input for the next pass
    const bool keepRunning = !isHeld(kKeyEsc) && platform::windowOpened() && !platform::quitRequested();

    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        std::printf("gl error detected: \n%u\n", error);
        std::fflush(stdout);
    }
    holdToFrameCap(playerOptions().inEffect.frameCap);
    return keepRunning;
}

void runMainLoop() {
    FrameClock clock;
    while (runPass(clock)) {
    }
}

}  // namespace quorvel::app
