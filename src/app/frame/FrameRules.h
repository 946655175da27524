// The rules of one frame that decide the player's state: steering keys, fall
// speed and the flat spin. They read the frame's controls and change the
// game state only; the frame update applies their results to the objects.
#pragma once

#include "scene/Direction.h"

namespace quorvel::app {

class Controls;
struct GameState;

// Fall speed: one step per frame with K or M (not per second), between the
// floor and the top; reaching the top ends the game.
constexpr float kFallSpeedStep = 1.0f;
constexpr float kTopFallSpeed = 300.0f;
constexpr float kSlowestFallSpeed = 10.0f;
// The flat spin lasts while 200 <= fall speed < 300; more than 50 s of it ends
// the game; the sixth Space tap recovers to fall speed 10.
constexpr float kFlatSpinFallSpeed = 200.0f;
constexpr double kFlatSpinLimitSeconds = 50.0;
constexpr double kRecoveryTaps = 5.0;
constexpr float kRecoveredFallSpeed = 10.0f;
// The fifth collision ends the jump.
constexpr int kCollisionsEndingTheJump = 5;

// Play is halted on the home screen, after the game is won or lost, and
// while paused: no steering, no object, astronaut or particle updates.
bool playHalted(const GameState& state);

// Reads the steering keys A, D, W, S, K, M in this order, each overriding the
// code of the ones before, and moves the fall speed with K and M. While play
// is halted no key is read and the code is "no steering".
scene::Direction readSteering(GameState& state, Controls& controls);

// The flat-spin rules on the current fall speed, in every phase: entering,
// timing and leaving the spin, the top-speed and duration ends of the game,
// and the Space taps that recover (Space is read only inside the spin, so a
// tap made before it waits for it). Returns true in the frame of a recovery,
// when the astronaut's spin must go back to its start level too.
bool applyFlatSpinRules(GameState& state, double dt, Controls& controls);

}  // namespace quorvel::app
