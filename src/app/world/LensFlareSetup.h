// The lens flare: seven textured quads in front of the camera, drawn
// additively over the scene. The big glow and the streaks stay put; three
// halos and two hard glows slide as the camera turns, each by its own
// parallax, as if spread along a line through the view. Building it is world
// setup; the elements themselves (effects/FlareElement.h) know nothing of the
// game record.
#pragma once

namespace quorvel::app {

struct GameState;

// Loads the four flare sprites and creates the seven elements, in their
// order in the flare list: big glow, streaks, three halos, two hard glows.
// They draw with the record's texture program, which must exist. Then makes
// the record's flare batch, which draws them all in one call.
void createLensFlare(GameState& g);

}  // namespace quorvel::app
