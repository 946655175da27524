// FramePicture: what one pass draws beyond the game record, decided by the
// rules of the pass's update half and read by its draw half. The rules
// decide which HUD lines show and what they say, which full-screen images
// show (a blinking one only on its shown half), which gauge image, where
// the ghost is, its marker and its gap, the standing of a finished jump,
// the home screen's keys and a screen open over it; the passes of the draw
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
enum class HudRow { Statistics, Wireframe, Sampling, MipMap, Transparency, FrustumCulling, Pause, Mute, GhostGap, Ghost };

struct HudLine {
    HudRow row;
    std::string text;
    float hudScale = 0;  // the size it is drawn at; 0: the HUD scale
};

// The marker that points to the ghost from the window's edge while the
// ghost is out of view: its centre in window pixels from the lower-left
// corner and the way it points (a unit vector, y up).
struct GhostMarker {
    double x = 0, y = 0;
    double dx = 0, dy = -1;
};

// One key and what it does, in the home screen's list and the help.
struct KeyHint {
    std::string key;     // the player's key, by name
    std::string action;
};

// The home screen's list of keys; its place is decided with the HUD's rows,
// the gauge and the home image kept clear (app/draw/HomeLayout.h).
struct HomeKeyList {
    std::vector<KeyHint> keys;
    double x = 0, top = 0;  // the list's left edge and its first line's baseline, window pixels
};

// A screen of rows over the home screen (the table of best jumps, the
// help): a title, rows of cells drawn in columns, shown from firstRow on as
// far as they fit, and a line of the keys that scroll and close it.
struct PanelRow {
    std::vector<std::string> cells;  // one cell: a line across the columns
    bool heading = false;
};
struct ScreenPanel {
    std::string title;
    std::vector<std::string> columnHeads;  // over the columns, kept in view; none: no heads
    std::vector<PanelRow> rows;
    int firstRow = 0;
    std::string footer;
};

struct FramePicture {
    std::vector<HudLine> hudLines;  // in the order the rules decided them
    GaugeImage gauge = GaugeImage::Green;
    PhaseImages phaseImages;
    std::optional<TrackPoint> ghost;   // where the best jump's astronaut is drawn
    std::optional<GhostMarker> ghostMarker;  // while that place is out of view
    std::string ghostGap;              // how far ahead or behind the ghost is, or ""
    std::optional<Standing> standing;  // the finished jump's lines under the end image
    StatusLines status;                // hits, the flat spin, the pause panel, why the jump ended
    std::optional<HomeKeyList> homeKeys;  // on the home screen while no screen is over it
    std::optional<ScreenPanel> panel;     // a screen open over the home screen
};

}  // namespace quorvel::app
