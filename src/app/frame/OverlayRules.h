// The rules that come after the frame's contacts and collision cue, in the
// order they take effect: the altitude and landing rules (AltitudeRules.h),
// the gauge's image and needles, the phase images with the blink of the
// landing prompt and the flat-spin warning, and last the records keeper,
// which takes the jump's result once every other rule of the pass has run
// (RecordKeeper.h); then the race against the ghost (GhostRace.h). What
// they decide to show goes into the frame's picture for the overlay and the
// render pass.
#pragma once

namespace quorvel::app {

class Controls;
struct FramePicture;

void overlayRules(double dt, Controls& controls, FramePicture& picture);

}  // namespace quorvel::app
