// The ghost's part of the HUD: the marker at the window's edge that points
// to the ghost while the ghost is out of view, and the line that says how
// far ahead or behind it is. The rules decide both and put them in the
// frame's picture (app/frame/GhostRace.h); this draws the two and owns the
// marker's drawing.
//
// The marker is a teardrop in the ghost's colour on a dark rim, its tip
// towards the ghost, so it reads over the sun and the Earth as over black
// space: one draw (render/ScreenPointer.h), made at setup. The line has its
// own row of the HUD's lines at the left edge (HudRow::GhostGap, under the G
// line), in the ghost's colour, through the frame's text.
#pragma once

#include "app/draw/TextOverlay.h"

namespace quorvel::app {

struct FramePicture;
struct GameState;

// The ghost's colour: its tint, its marker and its line.
constexpr TextColour kGhostColour{0.55f, 0.9f, 1.0f};

// The marker's length from its back to its tip, pixels at HUD scale 1.
constexpr double kGhostMarkerPixels = 44;

// The radius around the marker's centre that holds all of it, its rim
// included, in pixels at a HUD scale.
double ghostMarkerRadius(float hudScale);

// Makes the marker's drawing (its program) unless it exists: world setup.
void prepareGhostMarker();
// Releases it, while the context lives (the world's resources go).
void releaseGhostMarker();

// Draws the picture's marker and queues its gap line, if it has them.
void drawGhostHud(const GameState& state, const FramePicture& picture);

}  // namespace quorvel::app
