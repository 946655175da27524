// What the screen says about the jump beyond the phase images, decided from
// the game state once the other rules of the pass have run:
//
// - during a jump, the hits taken of the five that end it ("Hits 2 of 5");
// - for as long as a flat spin lasts, the taps of the recover key still
//   needed and the time left before the spin ends the jump, beside the
//   blinking warning image (which blinks; these lines do not);
// - at the end, why the jump ended (EndReason.h), kept or not;
// - while paused, a panel with the player's keys to go on, to open the
//   options and to quit, except while the options screen is open over it.
//   The end screen's lines give way to the panel while it shows.
//
// The sound pauses and resumes with the game here too, so the music and a
// collision's scream go on from where they were.
#pragma once

#include <string>
#include <vector>

namespace quorvel::app {

struct FramePicture;
struct GameState;

// "Hits 2 of 5" during a jump; "" on the home screen and once it has ended.
std::string hitsLine(const GameState& state);

// While in a flat spin that has not ended the jump: "Flat spin! Tap SPACE 4
// more times" ("once more" for the last) and "It ends the jump in 38 s"
// (whole seconds, rounded up); nothing otherwise. recoverKey is the name of
// the player's recover key.
std::vector<std::string> flatSpinLines(const GameState& state, const std::string& recoverKey);

// "Paused", "P to go on", "O for options", "ESC to quit", with the keys the
// player bound to pausing and to the options.
std::vector<std::string> pausePanelLines();

// Once a pass at the end of the update half: fills the picture's status
// lines (and takes the end screen's standing away while the pause panel
// shows), and pauses or resumes the sound to match the game.
void playStatusRules(GameState& state, bool optionsScreenOpen, FramePicture& picture);

}  // namespace quorvel::app
