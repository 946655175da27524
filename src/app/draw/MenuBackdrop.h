// A darkened panel behind a screen of text (the options screen), so the
// lines read over the sun and the bright Earth alike.
#pragma once

namespace quorvel::app {

// Makes the panel's drawing (its program) unless it exists: world setup.
void prepareMenuBackdrop();
// Releases it, while the context lives (the world's resources go).
void releaseMenuBackdrop();

// Darkens the window rectangle [x0, x1) x [y0, y1) (pixels from the
// lower-left corner) by blending black over it. Nothing before
// prepareMenuBackdrop.
void drawMenuBackdrop(double x0, double y0, double x1, double y1, int windowWidth, int windowHeight);

}  // namespace quorvel::app
