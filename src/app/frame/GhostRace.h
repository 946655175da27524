// What the player is shown of the race against the ghost, decided after the
// records keeper has said where the ghost is (RecordKeeper::ghostPoint):
//
// - the ghost itself, at the best jump's place for this altitude;
// - while that place is out of view (off an edge of the window, or behind
//   the camera when the player looks about), a marker at the window's edge
//   that points to it: on the line from the window's centre towards the
//   ghost, kept inside the window by its size and a gap, and slid along its
//   edge out of the HUD's lines (the gap line among them), the gauge with
//   its read-out, the landing prompt and the status lines' panels (the hits,
//   the flat spin's taps, the pause panel);
// - how far ahead or behind the ghost is: how long before this jump the best
//   jump passed this altitude, by the jump's clock, to a tenth of a second
//   (whole seconds from 100 s on)
//   (the ghost beside the player is where the best jump was at this
//   altitude, so the gap that goes with it is one of time, not of feet).
//
// Nothing shows without a ghost racing: with --no-ghost or G off, on the
// home screen, once the jump has ended, and below the best jump's end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/draw/FramePicture.h"
#include "app/draw/TextOverlay.h"
#include "render/Math.h"

namespace quorvel::app {

class RecordKeeper;
struct GameState;

// The camera a point is seen through and the window it lands in (pixels).
struct WindowView {
    Mat4 view, projection;
    int width = 0, height = 0;
};

// The marker for a point of the world, or nothing while the point lies in
// the window in front of the camera. The marker's centre stays clearance
// pixels inside the window's edges and clearance pixels clear of every box
// of keepOut (window pixels from the lower-left corner); it points from
// there to the point, or, for a point behind the camera, the way the view
// has to turn to face it.
std::optional<GhostMarker> ghostMarkerFor(const WindowView& view, const Vec3& worldPoint, double clearance,
                                          const std::vector<TextBox>& keepOut);

// "Ghost 1.8 s ahead", "Ghost 0.4 s behind", or "Ghost level with you" when
// the lead rounds to no tenth; from 100 s on in whole seconds ("Ghost 312 s
// ahead", a jump without K against a fast best), which keeps the line no
// wider than "Ghost 88.8 s behind". The lead in seconds, above 0 when the
// ghost passed the altitude first.
std::string ghostGapLine(double leadSeconds);

// Fills the picture's ghost and its gap line for this pass (with the
// records keeper, once it has taken the pass).
void raceGhost(const GameState& state, const RecordKeeper& keeper, FramePicture& picture);
// Places the picture's marker, last in the update half: clear of every line
// the rules have decided to show, the status lines' panels among them.
void placeGhostMarker(const GameState& state, FramePicture& picture);

}  // namespace quorvel::app
