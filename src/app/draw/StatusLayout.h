// Where the status lines stand (StatusLines.h): the hits line just above the
// gauge, right-aligned with it; the flat-spin lines under the warning image,
// else beside it on the right, else above it; the pause panel above the
// images in the middle, else under them; the end screen's block under the
// end image, else above it. Each block is a panel of lines with a margin
// (the backdrop drawn behind them), and stands clear of the gauge, the
// altitude read-out, the phase images, the option lines at the left (at
// their longest message; during the jump the ghost's gap line among them)
// and the blocks placed before it.
//
// A block that meets something where it would stand moves on (up when it
// stands above a thing, down when it hangs below one) and wraps its lines
// to the room it has; the next place is tried when that runs out of window.
// On a window too small for the scale it may cover the option lines, which
// show a second at a time, but still none of the rest; only where no place
// is left at all does it take its first place regardless.
//
// Pixels from the window's lower-left corner, as text is placed; the sizes
// follow the HUD scale (text 18 px times it).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/draw/FramePicture.h"
#include "app/draw/GaugeLayout.h"

namespace quorvel::app {

// A line's width in pixels at a HUD scale (TextOverlay's textWidth).
using TextMeasure = std::function<int(const std::string& text, float hudScale)>;

struct StatusScreen {
    int width = 0, height = 0;  // pixels
    float hudScale = 1;
};

struct PlacedLine {
    std::string text;
    double x = 0, y = 0;  // the baseline's start
    float hudScale = 1;   // the size it is drawn at
    int sourceLine = 0;   // which of the lines handed in it is (or a part of, wrapped)
};

struct PlacedBlock {
    std::vector<PlacedLine> lines;
    ScreenRect panel;     // the lines and their margin
    bool clear = true;    // false: it may cover an option line (a small window at a large scale)
};

// The pause panel's title is this much larger than its lines.
constexpr float kPanelTitleSize = 1.5f;

// The option line of the row at its longest ("Texture-Sampling: Nearest
// Neighbor" for F4's row), the widest the row can be.
const char* longestOptionLine(HudRow row);

// What the HUD keeps on the screen at this size and scale, besides the
// option lines, in this order: the gauge, the read-out at its widest, the
// phase images in the middle (the end images, the flat-spin warning, the
// home title), the landing prompt.
std::vector<ScreenRect> fixedHudParts(const StatusScreen& screen, const TextMeasure& measure);
// The option rows at their longest lines.
std::vector<ScreenRect> optionLineParts(const StatusScreen& screen, const TextMeasure& measure);
// The row of the ghost's gap line at its longest, kept clear like an option
// line by the blocks that show during a jump (it shows only while the
// ghost races, never with the end screen).
ScreenRect ghostGapPart(const StatusScreen& screen, const TextMeasure& measure);

bool overlaps(const ScreenRect& a, const ScreenRect& b);

// The size the statistics line is drawn at: the HUD scale, or the largest
// of its half steps below it (down to 1) at which the line ends short of the
// altitude read-out and the gauge. The line is long, and at a large scale in
// a small window it would run under them.
float statisticsLineScale(const std::string& line, const StatusScreen& screen, const TextMeasure& measure);

struct PlayStatusPlaces {
    std::optional<PlacedBlock> hits, flatSpin, pausePanel;
};
// The blocks the lines ask for, each clear of those placed before it in
// this order: the hits line, the pause panel, the flat-spin lines.
PlayStatusPlaces placePlayStatus(const StatusLines& lines, const StatusScreen& screen, const TextMeasure& measure);

// The end screen's lines, one block.
std::optional<PlacedBlock> placeEndScreen(const std::vector<std::string>& lines, const StatusScreen& screen,
                                          const TextMeasure& measure);

}  // namespace quorvel::app
