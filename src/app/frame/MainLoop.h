// The main loop: one pass simulates and draws one frame, in a fixed order,
// until Escape is pressed, the window closes or a quit signal came
// (platform/QuitSignals.h).
//
// A pass is two halves. The update half hands the frame's controls (made
// from the frame's input record, app/input/Controls.h) to every rule, in the
// order the rules take effect: play again and the window, the options
// screen, the option keys and mute, the physics step, the frame update, the
// contacts, the collision cue, the altitude and landing rules, the records,
// then what the screen says about the jump and the pause (PlayStatus.h).
// What they decide to show goes into the frame's picture
// (app/draw/FramePicture.h). The draw half then draws the record and the
// picture and changes neither: the render pass, the overlay, the options
// screen. The buffer swap begins the next frame's input (Escape is read
// from it).
#pragma once

#include "app/input/Controls.h"
#include "app/input/GamepadKeys.h"
#include "platform/FrameInputBackend.h"

namespace quorvel::app {

struct GameState;

class MainLoop {
public:
    // frames is the installed backend (platform::setBackend), started; not owned.
    explicit MainLoop(platform::FrameInputBackend& frames) : frames_(frames) {}

    // Runs one pass; returns whether the loop goes on.
    bool runPass();
    // Runs passes until runPass says stop.
    void run();

private:
    // The controls of the pass beginning now (the pad read once for the frame).
    Controls passControls(double dt);
    // A new round: the frame clock starts again at 0 with the next frame, as
    // a replay's does, and the records keeper is told.
    void beginRecordedRound();

    platform::FrameInputBackend& frames_;
    // The time of the previous pass, 0 before the first, so the first dt
    // covers everything since the windowing library started.
    double previousTime_ = 0.0;
    GamepadKeys gamepad_;  // the pad's presses not read yet
};

// The collision cue, run every pass while a collision is pending: the scream
// starts at cue time 0, the cue runs for three seconds of frame time, then
// the music starts again and the cue ends. A pause holds it, as it holds the
// sound (PlayStatus.h).
void collisionCue(GameState& state, double dt);

// The fifth cue ends the game; nothing clears it again.
void applyCollisionLimit(GameState& state);

}  // namespace quorvel::app
