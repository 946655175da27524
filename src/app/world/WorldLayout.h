// Where world setup places things: the model matrices of the gauge, the five
// screen quads, the astronaut, the sky box faces and the Earth. Each is built
// from the identity with scale, translate and rotate applied in the order
// written, each multiplying on the right, so a vertex is first rotated, then
// translated, then scaled. Angles in degrees.
#pragma once

#include "render/Math.h"

namespace quorvel::app {

// The gauge sits in the lower right; how far right depends on the window
// width (x = 54, 59, 75 or 85 for 800, 1024, 1280, 1920 pixels, else 60).
float gaugeOffsetX(int windowWidth);
Mat4 gaugeMatrix(int windowWidth);
// The gauge's scale and translation without the final quarter turn: the
// frame in which the dial lies in the x-y plane, centred on the origin, 12
// o'clock along +y. The needles are placed in it.
Mat4 gaugePlacement(int windowWidth);

// A screen quad: scale, translate, then a quarter turn about x to face the viewer.
Mat4 screenQuadMatrix(const Vec3& scaling, const Vec3& translation);

// The astronaut's matrix until its first update: scale 0.002, half a turn
// about y, then 65 degrees about x.
Mat4 astronautStartMatrix();

// Face 1..6 of the sky box: scale 10000, translate 10 along one axis, turn
// to face the centre (top, bottom, +x, -x, +z, -z).
Mat4 skyboxFaceMatrix(int face);
constexpr int kSkyboxFaces = 6;

// The low Earth starts 300 units ahead, unturned and unscaled.
Mat4 earthStartMatrix();

}  // namespace quorvel::app
