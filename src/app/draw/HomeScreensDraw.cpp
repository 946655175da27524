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
    auto drawCells = [&](const std::vector<std::string>& cells, double y, TextColour first, TextColour rest) {
        for (std::size_t c = 0; c < cells.size() && c < layout.columnX.size(); ++c)
            drawText(cells[c], layout.columnX[c], y - layout.columnLine[c] * layout.step, c == 0 ? first : rest, scale);
    };
    if (!panel.columnHeads.empty()) drawCells(panel.columnHeads, layout.headsY, kWhite, kWhite);
    double y = layout.firstRowY;
    const int last = panel.firstRow + layout.rowsShown;
    for (int r = panel.firstRow; r < last && r < static_cast<int>(panel.rows.size()); ++r) {
        const PanelRow& row = panel.rows[r];
        if (row.cells.size() == 1) {
            drawText(row.cells[0], layout.x, y, row.heading ? kWhite : kRowGrey, scale);
        } else {
            drawCells(row.cells, y, panel.columnHeads.empty() ? kKeyGold : kRowGrey, kRowGrey);
        }
        y -= rowLines(layout, row) * layout.step;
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
