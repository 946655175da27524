// The home screen's list of keys and the screens over the home screen (the
// table of best jumps, the help), as the frame's picture names them and
// app/draw/HomeLayout places them. Drawn after the overlay, before the
// options screen: the list on a translucent panel like the end screen's
// lines; a screen over the game and its HUD on the options screen's
// darkened block, its title and heads in white, the keys in gold, the rest
// in light grey. It reads the record and the picture and changes neither.
#pragma once

namespace quorvel::app {

struct FramePicture;
struct GameState;

void drawHomeScreens(const GameState& state, const FramePicture& picture);

}  // namespace quorvel::app
