// The lens flare: seven textured quads in front of the camera, drawn
// additively over the scene. The big glow and the streaks stay put; three
// halos and two hard glows slide as the camera turns, each by its own
// parallax, as if spread along a line through the view.
#pragma once

namespace quorvel::scene {

// Loads the four flare sprites and creates the seven elements, in their
// order in the flare list: big glow, streaks, three halos, two hard glows.
void createLensFlare();

}  // namespace quorvel::scene
