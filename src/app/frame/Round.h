// Play again: after a jump ends, Enter starts the next one at a fresh home
// screen, exactly as if the program had just started.
//
// A new round is the first start run again: the world is torn down, every
// field of the game record goes back to its start value, and the world is
// set up anew (the introduction speaks again, the Earth is back at its low
// level, obstacles at their starting places). Only what the player chose
// survives: the window size and the display options. The console questions
// are not asked again.
//
// Enter counts once the end image has been up for a second, so a player
// still hammering Enter for the landing does not skip the result. Until
// then a tap on an end screen outside the landing band is dropped (nothing
// else reads Enter there); inside the band the landing rule still reads it
// first, as it always has.
#pragma once

namespace quorvel::app {

class Controls;
struct GameState;

constexpr double kEndScreenSecondsBeforeReplay = 1.0;

// Run once per pass, before any other rule reads input. Advances the
// end-screen clock and reads Enter where the rule above says; true when the
// player asks for a new round.
bool playAgainRequested(GameState& state, double dt, Controls& controls);

// The record's start values, keeping the window size and display options.
void resetRecordForNewRound(GameState& state);

// Tears the world down, resets the record and the per-class state that
// outlives objects (the astronaut's place, the camera's zoom, which reads
// the wheel's position, the random sequence), and sets the world up again.
void startNewRound(Controls& controls);

}  // namespace quorvel::app
