#include "app/frame/MainLoop.h"

#include <GL/glew.h>

#include <cstdio>

#include "app/draw/FramePicture.h"
#include "app/draw/HomeScreensDraw.h"
#include "app/draw/Passes.h"
#include "app/frame/FrameCap.h"
#include "app/frame/FrameUpdate.h"
#include "app/frame/GhostRace.h"
#include "app/frame/OptionHud.h"
#include "app/frame/OverlayRules.h"
#include "app/frame/PlayStatus.h"
#include "app/frame/PlayerFrame.h"
#include "app/frame/RecordKeeper.h"
#include "app/input/Controls.h"
#include "app/options/MuteKey.h"
#include "app/options/OptionsScreen.h"
#include "app/options/PlayerOptions.h"
#include "app/world/SoundBank.h"
#include "physics/PhysicsWorld.h"
#include "platform/QuitSignals.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {
constexpr double kCollisionCueSeconds = 3.0;
constexpr int kCollisionLimit = 5;
}  // namespace

void collisionCue(GameState& state, double dt) {
    if (!state.collisionPending) return;
    // Zero means the cue has not begun. Adding dt moves the time off zero, which keeps later
    // passes of the same cue from counting the collision again.
    if (state.collisionCueTime == 0) {
        SoundBank* bank = state.soundBank;
        playSound(bank, bank ? bank->screamSound : nullptr);
        state.collisionCount += 1;
        state.collisionCueTime = 0 + dt;
    } else if (state.collisionCueTime > 0 && state.collisionCueTime <= kCollisionCueSeconds) {
        state.collisionCueTime += dt;
    } else if (state.collisionCueTime > kCollisionCueSeconds) {
        // With passes of 0.5 s the time reaches 3.5 on the seventh pass, and the eighth ends the
        // cue.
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

bool MainLoop::screenHasKeyboard() const { return optionsScreenOpen() || homeScreens_.open != HomePanel::None; }

Controls MainLoop::passControls(double dt) {
    Controls controls(frames_.frame(), gamepad_, screenHasKeyboard());
    controls.takeGamepadFrame(dt);  // first: the pad's South button may be the Enter of play again
    return controls;
}

void MainLoop::beginRecordedRound() {
    if (frames_.restartClock()) previousTime_ = 0;
    if (recordKeeper) recordKeeper->roundStarted();
}

bool MainLoop::runPass() {
    GameState& g = gameState;
    const double now = frames_.time();
    const double dt = now - previousTime_;
    previousTime_ = now;

    Controls controls = passControls(dt);
    FramePicture picture;

    // The update half: every rule, in the order it takes effect.
    if (beginPlayerFrame(g, dt, controls)) beginRecordedRound();  // play again, window size
    optionsScreenPass(g, controls);  // while open, the rules below read no keys
    homeScreensPass(homeScreens_, g, controls, picture);  // likewise
    optionHudPass(dt, controls, picture);  // may toggle pause before the step looks at it
    mutePass(g, controls, dt, picture);
    if (!g.options.paused && !g.homeScreen) physics::stepPhysics(g.physics, dt);
    updateFrame(dt, controls);
    physics::checkContacts(g.physics, g.collisionPending);
    collisionCue(g, dt);
    applyCollisionLimit(g);
    overlayRules(dt, controls, picture);
    playStatusRules(g, screenHasKeyboard(), picture);  // hits, flat spin, pause panel, why it ended; sound paused
    if (screenHasKeyboard()) picture.phaseImages.home = false;  // no title through a screen's rows
    placeGhostMarker(g, picture);  // clear of every line decided above
    frames_.applyPointer(controls.pointerRequest());

    // The draw half: the record and the picture as the rules left them.
    clearFrame();
    renderPass(picture);
    overlayPass(picture);
    drawHomeScreens(g, picture);
    drawOptionsScreen(g, picture);

    frames_.swapBuffers();  // also begins the next frame's input
    Controls next(frames_.frame(), gamepad_, screenHasKeyboard());
    const bool keepRunning = !next.held(kKeyEsc) && frames_.windowOpened() && !platform::quitRequested();

    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        std::printf("gl error detected: \n%u\n", error);
        std::fflush(stdout);
    }
    holdToFrameCap(playerOptions().inEffect.frameCap);
    return keepRunning;
}

void MainLoop::run() {
    while (runPass()) {
    }
}

}  // namespace quorvel::app
