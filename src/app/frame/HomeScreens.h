// The home screen's way in: a list of the keys that do something there
// (Enter jump, O options, B best jumps, H help, Esc quit, by the player's own
// key names; paused, the pause panel names the keys instead), and the two
// screens that open from it over the home scene:
// the table of the ten best jumps, the same as `quorvel --records`, and the
// help, with the goal and every control from the current bindings and the
// pad's buttons.
//
// A screen opens with its key (the pad's West button for the table, Back for
// the help) on the home screen and closes with the same key, Esc or the
// pad's East button; the other screen's key turns to it. Up and Down (W and
// S, the D-pad), Page Up and Page Down scroll what does not fit. While one
// is open it has the keyboard to itself as the options screen does: the
// frame's controls read every action as up, so Enter starts no jump and Esc
// does not quit, and the taps pending when it opens and closes are
// dropped, so no key pressed in it reaches the game afterwards.
//
// Plain rules on plain data: what shows goes into the frame's picture, which
// app/draw/HomeScreensDraw draws.
#pragma once

#include <string>
#include <vector>

#include "app/data/JumpResult.h"
#include "app/draw/FramePicture.h"

namespace quorvel::app {

class Controls;
struct GameState;

enum class HomePanel { None, BestJumps, Help };

struct HomeScreens {
    HomePanel open = HomePanel::None;
    ScreenPanel panel;  // the open screen's rows, made when it opened
};

// Once per pass, right after the options screen's pass and before any
// other rule reads keys; leaves the controls captured while a screen is
// open. results: the kept jumps, as the records keeper has them.
void homeScreensPass(HomeScreens& screens, const GameState& state, Controls& controls,
                     const std::vector<JumpResult>& results, FramePicture& picture);
// The same with the run's records keeper's results (none without a keeper).
void homeScreensPass(HomeScreens& screens, const GameState& state, Controls& controls, FramePicture& picture);

// --- What the screens say, from the bindings in effect ---

// A key's name as a player reads it: "Enter", "Space", "F1", "O", "Page Up".
std::string shownKeyName(int legacyKey);
std::vector<KeyHint> homeKeyHints();
ScreenPanel bestJumpsPanel(const std::vector<JumpResult>& results);
ScreenPanel helpPanel();

}  // namespace quorvel::app
