#include "app/draw/HomeLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/draw/ScreenImages.h"
#include "app/draw/StatusLayout.h"

namespace quorvel::app {

namespace {

constexpr double kListLineStep = 1.3;   // ems between the list's baselines
constexpr double kColumnGap = 0.6;      // ems between a key and its action
constexpr double kPanelLineStep = 1.3;  // ems between a screen's baselines
constexpr double kPanelColumnGap = 1.2; // ems between a screen's columns
constexpr double kSpaceSteps = 1.5;     // between the title, the rows and the footer
constexpr int kFewRowLines = 6;         // fewer lines of rows than this: single steps there
constexpr double kWrapIndent = 2;       // ems a row's second line stands in
constexpr double kPanelPad = 0.6;       // ems of the block around a screen's text
constexpr double kWindowMargin = 0.5;   // ems between a screen's block and the window's edges

TextBox boxOf(const ScreenRect& r) { return {r.left, r.bottom, r.right, r.top}; }

double em(float hudScale) { return hudTextPixels(hudScale); }

// The margin drawPanelBehind puts around a block.
double panelMargin(float hudScale) { return std::round(em(hudScale) / 3.0); }

TextBox grown(const TextBox& b, double by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

}  // namespace

bool boxesMeet(const TextBox& a, const TextBox& b, double gap) {
    return a.x0 < b.x1 + gap && b.x0 < a.x1 + gap && a.y0 < b.y1 + gap && b.y0 < a.y1 + gap;
}

HomeKeepClear homeKeepClear(int w, int h, float scale) {
    const StatusScreen screen{w, h, scale};
    const TextMeasure measure = [](const std::string& text, float hudScale) { return textWidth(text, hudScale); };
    const std::vector<ScreenRect> fixed = fixedHudParts(screen, measure);  // the gauge and the read-out first
    HomeKeepClear keep;
    keep.always = {boxOf(screenImageRect(ScreenImage::Home, w, h)), boxOf(fixed[0]), boxOf(fixed[1])};
    for (const ScreenRect& row : optionLineParts(screen, measure)) keep.hudRows.push_back(boxOf(row));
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

int rowLines(const PanelLayout& layout, const ScreenPanel& panel, int row) {
    if (panel.rows[row].cells.size() <= 1) return 1;
    return layout.parts[layout.partOfRow[row]].lines;
}

CellPlace cellAt(const PanelLayout& layout, const ScreenPanel& panel, int row, std::size_t cell, double baseline) {
    const std::size_t cells = row < 0 ? panel.columnHeads.size() : panel.rows[row].cells.size();
    if (cells <= 1) return {layout.x, baseline};
    const PanelColumns& part = layout.parts[row < 0 ? 0 : layout.partOfRow[row]];
    return {part.x[cell], baseline - part.line[cell] * layout.step};
}

PanelLayout layoutPanel(const ScreenPanel& panel, int w, int h, float scale) {
    PanelLayout layout;
    const double pad = std::round(kPanelPad * em(scale));
    const double margin = std::round(kWindowMargin * em(scale)) + pad;  // from the window's edge to the text
    const TextBox metrics = lineBox("Hg", 0, 0, scale);
    const double ascent = metrics.y1, descent = -metrics.y0;
    const double gap = std::round(kPanelColumnGap * em(scale));
    const double indent = std::round(kWrapIndent * em(scale));
    const double room = w - 2 * margin;
    layout.step = std::round(kPanelLineStep * em(scale));

    // The parts (a heading begins one; the column heads belong to the
    // first) and the widths of their columns.
    std::vector<std::vector<int>> widths(1);
    for (std::size_t c = 0; c < panel.columnHeads.size(); ++c)
        widths[0].push_back(textWidth(panel.columnHeads[c], scale));
    double widest = std::max(textWidth(panel.title, scale), textWidth(panel.footer, scale));
    for (const PanelRow& row : panel.rows) {
        if (row.heading && &row != &panel.rows.front()) widths.emplace_back();
        layout.partOfRow.push_back(static_cast<int>(widths.size()) - 1);
        if (row.cells.size() <= 1) {
            if (!row.cells.empty()) widest = std::max<double>(widest, textWidth(row.cells[0], scale));
            continue;
        }
        std::vector<int>& part = widths.back();
        if (part.size() < row.cells.size()) part.resize(row.cells.size(), 0);
        for (std::size_t c = 0; c < row.cells.size(); ++c) part[c] = std::max(part[c], textWidth(row.cells[c], scale));
    }
    // The columns side by side while they fit, the rest on further lines.
    for (const std::vector<int>& part : widths) {
        PanelColumns columns;
        double pen = 0;
        int line = 0;
        for (std::size_t c = 0; c < part.size(); ++c) {
            if (c > 0 && pen + part[c] > room) {
                ++line;
                pen = indent;
            }
            columns.x.push_back(pen);
            columns.line.push_back(line);
            widest = std::max(widest, pen + part[c]);
            pen += part[c] + gap;
        }
        columns.lines = line + 1;
        layout.parts.push_back(std::move(columns));
    }

    // The rows that fit: from the title's baseline to the footer's are a
    // space, the heads, the rows less one and a space, inside the margins.
    // A space is a step and a half, or one step where that leaves too few rows.
    const int headLines = panel.columnHeads.empty() ? 0 : layout.parts[0].lines;
    const int textLines = static_cast<int>(std::floor((h - 2 * margin - ascent - descent) / layout.step));
    double space = kSpaceSteps;
    int roomLines = static_cast<int>(std::floor(textLines - 2 * space + 1)) - headLines;
    if (roomLines < kFewRowLines) {
        space = 1;
        roomLines = textLines - 1 - headLines;
    }
    roomLines = std::max(1, roomLines);
    const int rows = static_cast<int>(panel.rows.size());
    const int first = std::clamp(panel.firstRow, 0, std::max(0, rows - 1));
    int used = 0;
    for (int r = first; r < rows; ++r) {
        const int lines = rowLines(layout, panel, r);
        if (layout.rowsShown > 0 && used + lines > roomLines) break;
        used += lines;
        ++layout.rowsShown;
    }
    int fromEnd = 0;
    layout.lastFirstRow = rows;
    while (layout.lastFirstRow > 0) {
        const int lines = rowLines(layout, panel, layout.lastFirstRow - 1);
        if (fromEnd > 0 && fromEnd + lines > roomLines) break;
        fromEnd += lines;
        --layout.lastFirstRow;
    }

    // The block, in the middle of the window.
    const int rowLinesShown = std::max(used, 1);
    const double height = (2 * space + headLines + rowLinesShown - 1) * layout.step;
    layout.x = std::max(margin, std::round((w - widest) / 2));
    for (PanelColumns& part : layout.parts)
        for (double& x : part.x) x += layout.x;
    layout.titleY = std::floor((h + height + descent - ascent) / 2);
    layout.headsY = layout.titleY - space * layout.step;
    layout.firstRowY = layout.headsY - headLines * layout.step;
    layout.footerY = layout.firstRowY - (rowLinesShown - 1 + space) * layout.step;
    const TextBox top = lineBox(panel.title, layout.x, layout.titleY, scale);
    const TextBox bottom = lineBox(panel.footer, layout.x, layout.footerY, scale);
    layout.backdrop = grown({layout.x, bottom.y0, layout.x + widest, top.y1}, pad);
    return layout;
}

}  // namespace quorvel::app
