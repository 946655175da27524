/*
 * Turns the picture's panel and key list into text at the places HomeLayout computes. Both layouts
 * are worked out again at each draw from the picture, the window's size and the HUD scale, so
 * nothing is kept between frames. The block behind each goes down before its text is handed over,
 * and one drawQueuedText at the end serves both.
 */
#include "app/draw/HomeScreensDraw.h"

#include "app/draw/FramePicture.h"
#include "app/draw/HomeLayout.h"
#include "app/draw/MenuBackdrop.h"
#include "app/draw/TextOverlay.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {

constexpr TextColour kWhite{1.0f, 1.0f, 1.0f};
constexpr TextColour kKeyGold{1.0f, 0.85f, 0.2f};
constexpr TextColour kRowGrey{0.8f, 0.8f, 0.8f};

void drawKeyList(const GameState& g, const HomeKeyList& list) {
    const KeyListLayout layout = keyListAt(list.keys, list.x, list.top, g.hudScale);
    drawPanelBehind(layout.block, g.hudScale);
    double y = layout.top;
    // The pen starts at the first baseline and moves down, since y counts up from the window's
    // bottom; keyListAt steps the same way, so the lines stay inside the block drawn above.
    for (const KeyHint& key : list.keys) {
        drawText(key.key, layout.keyX, y, kKeyGold, g.hudScale);
        drawText(key.action, layout.actionX, y, kRowGrey, g.hudScale);
        y -= layout.step;
    }
}

void drawPanel(const GameState& g, const ScreenPanel& panel) {
    const float scale = g.hudScale;
    const PanelLayout layout = layoutPanel(panel, g.windowWidth, g.windowHeight, scale);
    const TextBox& b = layout.backdrop;
    drawMenuBackdrop(b.x0, b.y0, b.x1, b.y1, g.windowWidth, g.windowHeight);

    drawText(panel.title, layout.x, layout.titleY, kWhite, scale);
    // A row's first cell is gold when it names a key (the help), grey in a
    // table with heads.
    const TextColour firstCell = panel.columnHeads.empty() ? kKeyGold : kRowGrey;
    for (std::size_t c = 0; c < panel.columnHeads.size(); ++c) {
        const CellPlace at = cellAt(layout, panel, -1, c, layout.headsY);
        drawText(panel.columnHeads[c], at.x, at.y, kWhite, scale);
    }
    double y = layout.firstRowY;
    // layoutPanel clamps the first row for its count but the loop starts at the panel's own, so
    // the end is capped: with 12 rows and firstRow 12, rowsShown is 1 and min(13, 12) leaves
    // nothing to draw.
    const int end = std::min(panel.firstRow + layout.rowsShown, static_cast<int>(panel.rows.size()));
    for (int r = panel.firstRow; r < end; ++r) {
        const PanelRow& row = panel.rows[r];
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            const CellPlace at = cellAt(layout, panel, r, c, y);
            // The order matters: a heading is white even with one cell, and a lone cell is grey
            // before the first-cell colour is considered.
            const TextColour colour = row.heading ? kWhite : row.cells.size() == 1 ? kRowGrey : c == 0 ? firstCell : kRowGrey;
            drawText(row.cells[c], at.x, at.y, colour, scale);
        }
        // A row whose columns wrap to two lines moves the pen two steps, as cellAt put its later
        // cells a step lower.
        y -= rowLines(layout, panel, r) * layout.step;
    }
    drawText(panel.footer, layout.x, layout.footerY, kRowGrey, scale);
}

}  // namespace

void drawHomeScreens(const GameState& g, const FramePicture& picture) {
    if (!picture.homeKeys && !picture.panel) return;
    if (picture.panel) drawPanel(g, *picture.panel);
    if (picture.homeKeys) drawKeyList(g, *picture.homeKeys);
    drawQueuedText();  // the overlay's own text went out before these
}

}  // namespace quorvel::app
