// The main loop: one pass simulates and draws one frame, in a fixed order,
// until Escape is pressed, the window closes or a quit signal came
// (platform/QuitSignals.h).
#pragma once

namespace quorvel::app {

struct GameState;

// Clock of the loop: the time of the previous pass, 0 before the first, so
// the first dt covers everything since the windowing library started.
struct FrameClock {
    double previousTime = 0.0;
};

// Runs one pass; returns whether the loop goes on.
bool runPass(FrameClock& clock);

// Runs passes until runPass says stop.
void runMainLoop();

// The collision cue, run every pass while a collision is pending: the scream
// starts at cue time 0, the cue runs for three seconds of frame time, then
// the music starts again and the cue ends.
void collisionCue(GameState& state, double dt);

// The fifth cue ends the game; nothing clears it again.
void applyCollisionLimit(GameState& state);

}  // namespace quorvel::app
