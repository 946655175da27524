// The frame's update: the rules of one pass between the physics step and
// the contact check, in their order: sound system update, steering and fall
// speed, the flat spin, the camera, every object's update, the particles,
// the lens flare's inputs, the Earth's level switch and the gauge.
#pragma once

namespace quorvel::app {

class Controls;

void updateFrame(double dt, Controls& controls);

}  // namespace quorvel::app
