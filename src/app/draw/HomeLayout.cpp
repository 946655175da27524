#include "app/draw/HomeLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/draw/GaugeLayout.h"
#include "app/draw/HudLayout.h"

namespace quorvel::app {

namespace {

constexpr double kListLineStep = 1.3;   // ems between the list's baselines
constexpr double kColumnGap = 0.6;      // ems between a key and its action
constexpr double kPanelLineStep = 1.3;  // ems between a screen's baselines
constexpr double kPanelColumnGap = 1.2; // ems between a screen's columns
constexpr double kWrapIndent = 2;       // ems a row's second line stands in
constexpr double kPanelPad = 0.6;       // ems of the block around a screen's text
constexpr double kWindowMargin = 0.5;   // ems between a screen's block and the window's edges
const char* const kWidestReadout = "888888 ft ";  // the altitude read-out at its widest

TextBox boxOf(const ScreenRect& r) { return {r.left, r.bottom, r.right, r.top}; }

double em(float hudScale) { return hudTextPixels(hudScale); }

// The margin drawPanelBehind puts around a block.
double panelMargin(float hudScale) { return std::round(em(hudScale) / 3.0); }

TextBox grown(const TextBox& b, double by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

}  // namespace

bool boxesMeet(const TextBox& a, const TextBox& b, double gap) {
    return a.x0 < b.x1 + gap && b.x0 < a.x1 + gap && a.y0 < b.y1 + gap && b.y0 < a.y1 + gap;
}

HomeKeepClear homeKeepClear(int w, int h, float scale, const std::vector<HudLine>& widestLines) {
    HomeKeepClear keep;
    const ScreenRect gauge = gaugeScreenRect(w, h);
    keep.always.push_back(boxOf(screenQuadRect(homeImageMatrix(), w, h)));
    keep.always.push_back(boxOf(gauge));
    const TextOrigin readout = altitudeReadoutOrigin(gauge, textWidth(kWidestReadout, scale), scale);
    keep.always.push_back(lineBox(kWidestReadout, readout.x, readout.y, scale));
    for (const HudLine& line : widestLines) {
        TextBox row = lineBox(line.text, kHudLineX * scale, hudRowY(line.row) * scale, scale);
        if (line.row == HudRow::Statistics) row.x1 = w;
        keep.hudRows.push_back(row);
    }
    return keep;
}

KeyListLayout keyListAt(const std::vector<KeyHint>& keys, double x, double top, float scale) {
    KeyListLayout list;
    int keyWidth = 0;
    for (const KeyHint& k : keys) keyWidth = std::max(keyWidth, textWidth(k.key, scale));
    list.keyX = x;
    list.actionX = x + keyWidth + std::round(kColumnGap * em(scale));
    list.top = top;
    list.step = std::round(kListLineStep * em(scale));
    std::optional<TextBox> block;
    double y = top;
    for (const KeyHint& k : keys) {
        const TextBox line = unite(lineBox(k.key, list.keyX, y, scale), lineBox(k.action, list.actionX, y, scale));
        block = block ? unite(*block, line) : line;
        y -= list.step;
    }
    list.block = block ? *block : TextBox{x, top, x, top};
    list.panel = grown(list.block, panelMargin(scale));
    return list;
}

KeyListLayout placeKeyList(const std::vector<KeyHint>& keys, int w, int h, float scale, const HomeKeepClear& keep) {
    const double gap = panelMargin(scale);
    const KeyListLayout origin = keyListAt(keys, 0, 0, scale);  // offsets of the panel from the pen
    const double gaugeRight = gaugeScreenRect(w, h).right;

    // Upwards from the window's bottom past whatever the panel meets.
    auto placeAt = [&](double right, bool withHudRows) -> std::optional<KeyListLayout> {
        const double x = right - origin.panel.x1;
        double bottom = gap;
        for (;;) {
            const KeyListLayout list = keyListAt(keys, x, bottom - origin.panel.y0, scale);
            if (list.panel.y1 > h - gap || list.panel.x0 < gap) return std::nullopt;
            double shift = 0;  // how far up the panel must go to pass everything it meets
            auto passAbove = [&](const TextBox& box) {
                if (boxesMeet(list.panel, box, gap)) shift = std::max(shift, box.y1 + gap - list.panel.y0);
            };
            for (const TextBox& box : keep.always) passAbove(box);
            if (withHudRows)
                for (const TextBox& box : keep.hudRows) passAbove(box);
            if (shift <= 0) return list;
            bottom += std::max(shift, 1.0);
        }
    };
    for (bool withHudRows : {true, false})
        for (double right : {gaugeRight, w - gap})
            if (const auto list = placeAt(right, withHudRows)) {
                KeyListLayout placed = *list;
                placed.clearance = withHudRows ? Clearance::Everything : Clearance::ImageAndGauge;
                return placed;
            }
    KeyListLayout nowhere = origin;
    nowhere.clearance = Clearance::None;
    return nowhere;
}

int rowLines(const PanelLayout& layout, const PanelRow& row) { return row.cells.size() > 1 ? layout.linesPerRow : 1; }

PanelLayout layoutPanel(const ScreenPanel& panel, int w, int h, float scale) {
    PanelLayout layout;
    const double pad = std::round(kPanelPad * em(scale));
    const double margin = std::round(kWindowMargin * em(scale)) + pad;  // from the window's edge to the text
    const TextBox metrics = lineBox("Hg", 0, 0, scale);
    const double ascent = metrics.y1, descent = -metrics.y0;
    const double gap = std::round(kPanelColumnGap * em(scale));
    layout.step = std::round(kPanelLineStep * em(scale));

    // The columns: as wide as their widest cell, side by side while they fit.
    std::vector<int> widths(panel.columnHeads.size());
    for (std::size_t c = 0; c < panel.columnHeads.size(); ++c) widths[c] = textWidth(panel.columnHeads[c], scale);
    int across = std::max(textWidth(panel.title, scale), textWidth(panel.footer, scale));
    for (const PanelRow& row : panel.rows) {
        if (row.cells.size() <= 1) {
            if (!row.cells.empty()) across = std::max(across, textWidth(row.cells[0], scale));
            continue;
        }
        if (widths.size() < row.cells.size()) widths.resize(row.cells.size(), 0);
        for (std::size_t c = 0; c < row.cells.size(); ++c) widths[c] = std::max(widths[c], textWidth(row.cells[c], scale));
    }
    const double room = w - 2 * margin;
    double pen = 0, widest = across;
    int line = 0;
    const double indent = std::round(kWrapIndent * em(scale));
    for (std::size_t c = 0; c < widths.size(); ++c) {
        if (c > 0 && pen + widths[c] > room) {
            ++line;
            pen = indent;
        }
        layout.columnX.push_back(pen);
        layout.columnLine.push_back(line);
        widest = std::max(widest, pen + widths[c]);
        pen += widths[c] + gap;
    }
    layout.linesPerRow = line + 1;

    // The rows that fit between the heads and the footer: from the title's
    // baseline to the footer's are a step and a half, the heads, the rows
    // less one, and a step and a half, inside the margins.
    const int headLines = panel.columnHeads.empty() ? 0 : layout.linesPerRow;
    const int roomLines =
        std::max(1, static_cast<int>(std::floor((h - 2 * margin - ascent - descent) / layout.step)) - 2 - headLines);
    const int first = std::clamp(panel.firstRow, 0, std::max(0, static_cast<int>(panel.rows.size()) - 1));
    int used = 0;
    for (std::size_t r = static_cast<std::size_t>(first); r < panel.rows.size(); ++r) {
        const int lines = rowLines(layout, panel.rows[r]);
        if (layout.rowsShown > 0 && used + lines > roomLines) break;
        used += lines;
        ++layout.rowsShown;
    }
    int fromEnd = 0;
    layout.lastFirstRow = static_cast<int>(panel.rows.size());
    while (layout.lastFirstRow > 0) {
        const int lines = rowLines(layout, panel.rows[layout.lastFirstRow - 1]);
        if (fromEnd > 0 && fromEnd + lines > roomLines) break;
        fromEnd += lines;
        --layout.lastFirstRow;
    }
    if (panel.rows.empty()) layout.lastFirstRow = 0;

    // The block, in the middle of the window.
    const int rowLinesShown = std::max(used, 1);
    const double height = (2 + headLines + rowLinesShown) * layout.step;
    layout.x = std::max(margin, std::round((w - widest) / 2));
    for (double& x : layout.columnX) x += layout.x;
    layout.titleY = std::floor((h + height + descent - ascent) / 2);
    layout.headsY = layout.titleY - 1.5 * layout.step;
    layout.firstRowY = layout.headsY - headLines * layout.step;
    layout.footerY = layout.firstRowY - (rowLinesShown - 1) * layout.step - 1.5 * layout.step;
    const TextBox top = lineBox(panel.title, layout.x, layout.titleY, scale);
    const TextBox bottom = lineBox(panel.footer, layout.x, layout.footerY, scale);
    layout.backdrop = grown({layout.x, bottom.y0, layout.x + widest, top.y1}, pad);
    return layout;
}

}  // namespace quorvel::app
