// Where the home screen's list of keys and the screens over the home screen
// stand: plain functions of the window's size, the HUD scale and the texts,
// so that a test sees at every size and scale that nothing meets.
//
// The list of keys is a small block at the lower right, its right edge in
// line with the gauge's. It starts at the window's bottom and moves up past
// everything it would touch: the gauge, the altitude read-out, the home
// image's strip, and the HUD's rows at the left, each as wide as the longest
// line it can show (at a large HUD scale the texture lines reach past the
// middle). Where no place clears them all, the window's right edge is tried,
// then the HUD's rows (they show for a second) are given up, never the home
// image or the gauge: a list that cannot clear those has no place.
//
// A screen over the home screen (best jumps, help) is a block in the middle:
// a title, the column heads, as many rows as fit from the first one shown,
// and a footer line. The columns are as wide as their widest cell (in each
// part of the screen a heading begins); where they do not fit side by side,
// the later ones wrap to a second line of the row, a little indented. Where
// few rows fit (a large HUD scale on a small window) the spaces around the
// rows shrink to a line.
#pragma once

#include <vector>

#include "app/draw/FramePicture.h"
#include "app/draw/TextOverlay.h"

namespace quorvel::app {

// Whether two boxes overlap or come closer than gap pixels.
bool boxesMeet(const TextBox& a, const TextBox& b, double gap = 0);

// What the list of keys keeps clear of on the home screen, as the HUD's
// other blocks do (StatusLayout.h): the home image, the gauge and the
// read-out at its widest always, the option rows at their longest lines
// where there is room.
struct HomeKeepClear {
    std::vector<TextBox> always;
    std::vector<TextBox> hudRows;
};
HomeKeepClear homeKeepClear(int windowWidth, int windowHeight, float hudScale);

enum class Clearance {
    Everything,     // the list meets nothing
    ImageAndGauge,  // it meets a HUD row's place, never the home image, the gauge or the read-out
    None,           // no place at this size: not to be drawn
};

struct KeyListLayout {
    double keyX = 0, actionX = 0;  // the pens of the key column and the action column
    double top = 0;                // the first line's baseline
    double step = 0;               // between baselines
    TextBox block{0, 0, 0, 0};     // the lines' boxes together
    TextBox panel{0, 0, 0, 0};     // the block and the margin of the panel behind it
    Clearance clearance = Clearance::Everything;
};

// The list's lines with its left edge at x and its first baseline at top.
KeyListLayout keyListAt(const std::vector<KeyHint>& keys, double x, double top, float hudScale);

// Where the list goes, as the banner above says.
KeyListLayout placeKeyList(const std::vector<KeyHint>& keys, int windowWidth, int windowHeight, float hudScale,
                           const HomeKeepClear& keepClear);

// The columns of one part of a screen: a heading begins a part, and each
// part's columns are as wide as its own widest cells.
struct PanelColumns {
    std::vector<double> x;  // each column's pen
    std::vector<int> line;  // the line of its row each column is on
    int lines = 1;          // of a row of cells
};

struct PanelLayout {
    TextBox backdrop{0, 0, 0, 0};  // the darkened block, window pixels
    double x = 0;                  // the text's left edge
    double step = 0;               // between baselines
    double titleY = 0, headsY = 0, firstRowY = 0, footerY = 0;  // baselines
    std::vector<PanelColumns> parts;  // the column heads belong to the first
    std::vector<int> partOfRow;       // for each row
    int rowsShown = 0;                // from the panel's first row on
    int lastFirstRow = 0;             // the furthest the rows scroll
};

PanelLayout layoutPanel(const ScreenPanel& panel, int windowWidth, int windowHeight, float hudScale);

// The lines a row takes: one for a row of one cell (or none).
int rowLines(const PanelLayout& layout, const ScreenPanel& panel, int row);

// Where a cell of a row (-1: the column heads) whose first line stands at
// baseline is drawn.
struct CellPlace {
    double x, y;
};
CellPlace cellAt(const PanelLayout& layout, const ScreenPanel& panel, int row, std::size_t cell, double baseline);

}  // namespace quorvel::app
