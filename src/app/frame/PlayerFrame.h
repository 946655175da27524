// What the player asks of the game around the jump itself, taken at the
// start of every pass before any rule reads input: play again after an end
// screen, full screen or window and the window's size, and this frame's
// gamepad.
#pragma once

namespace quorvel::app {

struct GameState;

// True when the player asked for a new round and it has been set up.
bool beginPlayerFrame(GameState& state, double dt);

}  // namespace quorvel::app
