// Draws the status lines of a jump under way and of the pause (the frame's
// StatusLines): the hits line, the flat-spin lines, the pause panel, each
// on its darkened panel where StatusLayout.h places it. The end screen's
// lines are EndScreenText.h's.
#pragma once

namespace quorvel::app {

struct FramePicture;
struct GameState;

void drawPlayStatus(const GameState& state, const FramePicture& picture);

}  // namespace quorvel::app
