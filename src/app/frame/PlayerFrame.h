// What the player asks of the game around the jump itself, taken at the
// start of every pass before any other rule reads input: play again after
// an end screen, and full screen or window and the window's size.
#pragma once

namespace quorvel::app {

class Controls;
struct GameState;

// True when the player asked for a new round and it has been set up.
bool beginPlayerFrame(GameState& state, double dt, Controls& controls);

}  // namespace quorvel::app
