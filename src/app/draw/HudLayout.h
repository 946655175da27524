// Where the HUD's lines stand: one row each at the left edge, 20 pixels
// apart at HUD scale 1 from the statistics line at the bottom up to the
// ghost's two (its gap, then its G line), every place times the scale (a
// line is 18 pixels times it, so no two rows meet at any scale).
#pragma once

#include "app/draw/FramePicture.h"

namespace quorvel::app {

constexpr double kHudLineX = 10;  // pixels at HUD scale 1

// The row's baseline, pixels from the window's bottom at HUD scale 1.
double hudRowY(HudRow row);

}  // namespace quorvel::app
