// Where world setup places things in the world: the model matrices of the
// astronaut, the sky box faces and the Earth (the gauge and the screen
// quads sit on the screen: app/draw/GaugeLayout.h). Each is built
// from the identity with scale, translate and rotate applied in the order
// written, each multiplying on the right, so a vertex is first rotated, then
// translated, then scaled. Angles in degrees.
#pragma once

#include "render/Math.h"

namespace quorvel::app {

// The astronaut's matrix until its first update: scale 0.002, half a turn
// about y, then 65 degrees about x.
Mat4 astronautStartMatrix();

// Face 1..6 of the sky box (scene::kSkyboxFaces): scale 10000, translate 10
// along one axis, turn to face the centre (top, bottom, +x, -x, +z, -z).
Mat4 skyboxFaceMatrix(int face);

// The low Earth starts 300 units ahead, unturned and unscaled.
Mat4 earthStartMatrix();

}  // namespace quorvel::app
