// FramePicture: what one pass draws beyond the game record, decided by the
// rules of the pass's update half and read by its draw half. The rules
// decide which HUD lines show and what they say, which full-screen images
// show (a blinking one only on its shown half), which gauge image, where
// the ghost is and the standing of a finished jump; the passes of the draw
// half place and draw them and change none of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/data/GhostTrack.h"
#include "app/data/RecordsTable.h"
#include "app/draw/StatusLines.h"

namespace quorvel::app {

enum class GaugeImage { Green, Red };

// Which full-screen phase images a frame shows, in the order the overlay
// draws them: home, then game over or win, then the landing prompt, then
// the flat-spin warning.
struct PhaseImages {
    bool home = false;
    bool gameOver = false;
    bool win = false;             // only while the game is not also over
    bool landingPrompt = false;   // blinks while shown
    bool flatSpinWarning = false; // blinks while shown
};

// The rows of the HUD's lines at the left edge; the overlay places them.
enum class HudRow { Statistics, Wireframe, Sampling, MipMap, Transparency, FrustumCulling, Pause, Mute, Ghost };

struct HudLine {
    HudRow row;
    std::string text;
};

struct FramePicture {
    std::vector<HudLine> hudLines;  // in the order the rules decided them
    GaugeImage gauge = GaugeImage::Green;
    PhaseImages phaseImages;
    std::optional<TrackPoint> ghost;   // where the best jump's astronaut is drawn
    std::optional<Standing> standing;  // the finished jump's lines under the end image
    StatusLines status;                // hits, the flat spin, the pause panel, why the jump ended
};

}  // namespace quorvel::app
