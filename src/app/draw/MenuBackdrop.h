// A darkened panel behind a block of text (the status lines, the end
// screen) or a whole screen of it (the options screen, dark enough that
// neither the sun nor the bright Earth nor any image behind it competes with
// its lines), and a light band that marks a chosen line.
#pragma once

namespace quorvel::app {

// Makes the panel's drawing (its program) unless it exists: world setup.
void prepareMenuBackdrop();
// Releases it, while the context lives (the world's resources go).
void releaseMenuBackdrop();

// The share of black over what is behind: a panel of a few lines beside the
// play, and a whole screen of them (the options screen), which nothing
// behind it may compete with.
constexpr float kPanelDarkening = 0.65f;
constexpr float kScreenDarkening = 0.85f;

// Darkens the window rectangle [x0, x1) x [y0, y1) (pixels from the
// lower-left corner) by blending black over it. Nothing before
// prepareMenuBackdrop.
void drawMenuBackdrop(double x0, double y0, double x1, double y1, int windowWidth, int windowHeight,
                      float darkening = kPanelDarkening);
// Lightens the rectangle a little by blending white over it (over the backdrop).
void drawMenuHighlight(double x0, double y0, double x1, double y1, int windowWidth, int windowHeight);

}  // namespace quorvel::app
