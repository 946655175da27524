// The lines under a finished jump's end image: the score, its rank among
// the kept results, the best score so far and whose it is, and "New best!"
// when this jump is it. Centred, one text line (18 px at HUD scale 1) apart.
#pragma once

namespace quorvel::app {

struct GameState;
struct Standing;

// Draws the lines of the finished jump's standing.
void drawEndScreenText(const GameState& state, const Standing& standing);

}  // namespace quorvel::app
