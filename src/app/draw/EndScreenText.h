// The lines with a finished jump's end image: why it ended, then, when the
// records keep the jump, its score, its rank among the kept results, the
// best score so far and whose it is, and "New best!" when it beat the best.
// Centred on a darkened panel under the end image, or above it where the
// HUD leaves no room below (StatusLayout.h).
#pragma once

namespace quorvel::app {

struct FramePicture;
struct GameState;

// Draws the lines of the picture's end reason and standing, if any.
void drawEndScreenText(const GameState& state, const FramePicture& picture);

}  // namespace quorvel::app
