// Where the full-screen phase images stand: each is the shared screen quad
// under the gauge's fixed camera, scaled to its image's strip and moved to
// its place (the end images, the flat-spin warning and the home title a
// little below the middle, the landing prompt at the top). Setup makes the
// quads with these matrices; the text laid out around the images reads
// their rectangles from the same ones.
#pragma once

#include "app/draw/GaugeLayout.h"
#include "render/Math.h"

namespace quorvel::app {

enum class ScreenImage { Home, GameOver, Win, LandingPrompt, FlatSpinWarning };

Mat4 screenImageMatrix(ScreenImage image);

// The image's quad in a window of this size, pixels from the lower left.
ScreenRect screenImageRect(ScreenImage image, int windowWidth, int windowHeight);

}  // namespace quorvel::app
