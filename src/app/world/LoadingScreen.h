// The loading screen: from the window's first frame until the home screen,
// a progress bar on a dark background instead of a black or frozen window.
//
// World setup calls it between its steps; each call draws one whole frame
// with nothing but clears (a scissored clear per bar part), so it needs no
// program, texture or model, and shows it. The bar is a third of the window
// wide, centred, with a grey frame and a light blue fill.
#pragma once

namespace quorvel::app {

struct GameState;

// Draws and shows the loading frame with the bar filled to fraction (0..1,
// clamped), for the record's window size; the clears go through the GL
// state's owner (render/GlState.h).
void showLoadingProgress(const GameState& g, float fraction);

// The fill's width in pixels for a bar of barWidth pixels.
int loadingFillWidth(int barWidth, float fraction);

}  // namespace quorvel::app
