// The option HUD pass: the option keys (F2 statistics, F3 wireframe, F4
// sampling, F5 mip-mapping, F9 transparency, F8 culling, P pause, G the
// ghost), their one-second messages and the frame statistics, decided at
// the start of the pass so that P toggles pause before the physics step
// looks at it. The lines go into the frame's picture; the overlay draws them.
#pragma once

namespace quorvel::app {

class Controls;
struct FramePicture;

void optionHudPass(double dt, Controls& controls, FramePicture& picture);

}  // namespace quorvel::app
