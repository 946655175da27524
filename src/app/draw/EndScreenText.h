// The lines under a finished jump's end image: the score, its rank among
// the kept results, the best score so far and whose it is, and "New best!"
// when this jump is it. Centred, one text line (18 px at HUD scale 1) apart,
// on a translucent dark panel.
#pragma once

namespace quorvel::app {

struct GameState;

// Draws nothing until the run's record keeper has a standing for the jump.
void drawEndScreenText(const GameState& state);

}  // namespace quorvel::app
