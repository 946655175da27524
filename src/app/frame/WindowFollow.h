// The window while playing: F11 switches between full screen and a window,
// and whatever size the window then has (after F11, after the player drags
// its border, after the window system says so) the next frame follows it:
// the viewport, the camera's and the gauge's aspect (both read the window
// size in their updates), the gauge's place, its needles, the screen images
// and the altitude read-out. The HUD lines hang from the lower-left corner
// and need nothing. The jump itself goes on untouched.
#pragma once

namespace quorvel::app {

class Controls;
struct GameState;

// Takes a window size into the record: true when it differs from the one in
// use. A minimised window (0 x 0) keeps the last real size, since every
// layout divides by it.
bool adoptWindowSize(GameState& state, int width, int height);

// Once per pass: F11 (a tap) toggles full screen; then the window's current
// size is adopted and, when it changed, the viewport is set to it and the
// pointer goes to the new centre (the camera turns by the pointer's
// distance from the centre, so a new centre must not read as a movement).
void followWindow(GameState& state, Controls& controls);

}  // namespace quorvel::app
