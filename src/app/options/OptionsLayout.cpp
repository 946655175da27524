#include "app/options/OptionsLayout.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>
#include <utility>

#include "app/draw/GaugeLayout.h"
#include "app/draw/HudLayout.h"
#include "app/draw/StatusLayout.h"

namespace quorvel::app {

namespace {

// In ems of the text's size.
constexpr double kEdge = 0.4;       // from the window's edges
constexpr double kClearGapX = 1.0;  // beside whatever the panel keeps clear of
constexpr double kClearGapY = 0.4;  // above and below it
constexpr double kPadX = 0.75;      // inside the panel, left and right
constexpr double kPadY = 0.4;       // inside the panel, above the first line and below the last
constexpr double kLineStep = 1.5;   // from one baseline to the next
constexpr double kWide = 32;        // the wide panel's least width, about the help on one line: one
                                    // width whatever the help says (it is shorter while binding)
const std::string kHelpGap = "     ";

// The lines of the screen, sorted by what they are.
struct Parts {
    std::string heading, page;
    bool pageSelected = false;
    std::vector<std::string> rows;
    int selectedRow = -1;  // of rows; -1: none (the page row is chosen)
    std::string message;
    std::vector<std::string> help;
};

Parts sort(const std::vector<MenuLine>& lines) {
    Parts parts;
    for (const MenuLine& line : lines) switch (line.role) {
            case MenuLineRole::Heading: parts.heading = line.text; break;
            case MenuLineRole::Page:
                parts.page = line.text;
                parts.pageSelected = line.selected;
                break;
            case MenuLineRole::Row:
                if (line.selected) parts.selectedRow = static_cast<int>(parts.rows.size());
                parts.rows.push_back(line.text);
                break;
            case MenuLineRole::Message: parts.message = line.text; break;
            case MenuLineRole::Help: parts.help.push_back(line.text); break;
        }
    return parts;
}

std::string positionText(int first, int shown, int count) {
    std::ostringstream text;
    if (shown == 1)
        text << "row " << first + 1 << " of " << count;
    else
        text << "rows " << first + 1 << "-" << first + shown << " of " << count;
    return text.str();
}

// The text cut short with "..." where it is wider than the width.
std::string fitted(std::string text, double width, const MenuTextMeasure& m) {
    if (m.width(text) <= width) return text;
    while (!text.empty() && m.width(text + "...") > width) text.pop_back();
    return text + "...";
}

// Words laid on as few lines as hold them; a word too wide alone is cut.
std::vector<std::string> wrapped(const std::string& text, double width, const MenuTextMeasure& m) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        if (!line.empty() && m.width(line + " " + word) <= width) {
            line += " " + word;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line = fitted(word, width, m);
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The help's pieces side by side, a new line where the next does not fit.
std::vector<std::string> joined(const std::vector<std::string>& pieces, double width, const MenuTextMeasure& m) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& piece : pieces) {
        if (!line.empty() && m.width(line + kHelpGap + piece) <= width) {
            line += kHelpGap + piece;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line = fitted(piece, width, m);
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The tallest stretch of [bottom, top] that no interval covers.
std::pair<double, double> tallestFree(std::vector<std::pair<double, double>> blocked, double bottom, double top) {
    std::sort(blocked.begin(), blocked.end());
    std::pair<double, double> best{bottom, bottom};
    double from = bottom;
    for (const auto& [y0, y1] : blocked) {
        if (y0 > from && std::min(y0, top) - from > best.second - best.first) best = {from, std::min(y0, top)};
        from = std::max(from, y1);
    }
    if (top - from > best.second - best.first) best = {from, top};
    return best;
}

// One way to stand: the panel's inner width and its left edge, the stretch
// of height it may fill and the lines its width gives.
struct Stand {
    double inner = 0, x0 = 0;
    double bottom = 0, top = 0;
    int lineCount = 0;  // lines the stretch holds
    std::vector<std::string> message, help;
    int rowsShown = 0;
    int helpLeftOut = 0;  // lines of the help, from its start, where no row would show with them
    double offCentre = 0;
};

// Fills the stand with the lines before the rows (heading and page row) and
// the message: the help gives up its first lines where not one row would
// show with them (its last says how to close the screen).
void fill(Stand& stand, const std::vector<std::string>& message, const std::vector<std::string>& help, int rowCount) {
    stand.message = message;
    const int fixedLines = 2 + static_cast<int>(message.size());
    const int helpKept =
        std::clamp(stand.lineCount - fixedLines - std::min(1, rowCount), 0, static_cast<int>(help.size()));
    stand.help.assign(help.end() - helpKept, help.end());
    stand.helpLeftOut = static_cast<int>(help.size()) - helpKept;
    stand.rowsShown = std::clamp(stand.lineCount - fixedLines - helpKept, 0, rowCount);
}

bool better(const Stand& a, const Stand& b) {
    if (a.rowsShown != b.rowsShown) return a.rowsShown > b.rowsShown;
    if (a.helpLeftOut != b.helpLeftOut) return a.helpLeftOut < b.helpLeftOut;
    if (std::abs(a.offCentre - b.offCentre) > 0.5) return a.offCentre < b.offCentre;
    return a.inner > b.inner;
}

}  // namespace

OptionsSurroundings optionsSurroundings(int windowWidth, int windowHeight, float hudScale, float altitudeFeet,
                                        const std::vector<HudLine>& hudLines, const StatusLines& status) {
    OptionsSurroundings around;
    for (const HudLine& line : hudLines)
        (line.row == HudRow::Statistics ? around.always : around.whereItCan)
            .push_back(lineBox(line.text, kHudLineX * hudScale, hudRowY(line.row) * hudScale, hudScale));
    const ScreenRect gauge = gaugeScreenRect(windowWidth, windowHeight);
    around.always.push_back({gauge.left, gauge.bottom, gauge.right, gauge.top});
    const std::string altitude = altitudeReadoutText(altitudeFeet);
    const TextOrigin at = altitudeReadoutOrigin(gauge, textWidth(altitude, hudScale), hudScale);
    around.always.push_back(lineBox(altitude, at.x, at.y, hudScale));
    const PlayStatusPlaces places = placePlayStatus(
        status, {windowWidth, windowHeight, hudScale},
        [](const std::string& text, float scale) { return textWidth(text, scale); });
    const auto boxOf = [](const PlacedBlock& block) {
        return TextBox{block.panel.left, block.panel.bottom, block.panel.right, block.panel.top};
    };
    if (places.hits) around.always.push_back(boxOf(*places.hits));
    if (places.pausePanel) around.always.push_back(boxOf(*places.pausePanel));
    if (places.flatSpin) around.whereItCan.push_back(boxOf(*places.flatSpin));
    return around;
}

MenuTextMeasure hudTextMeasure(float hudScale) {
    MenuTextMeasure m;
    m.width = [hudScale](const std::string& text) { return textWidth(text, hudScale); };
    const TextBox box = lineBox("", 0, 0, hudScale);
    m.ascent = box.y1;
    m.descent = -box.y0;
    m.em = hudTextPixels(hudScale);
    return m;
}

bool overlaps(const TextBox& a, const TextBox& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

TextBox menuLineBox(const MenuPlacedLine& line, const MenuTextMeasure& m) {
    const double outline = std::ceil(m.em / kHudTextPixels);
    const double x = std::round(line.x), y = std::round(line.y);
    return {x - outline, y - m.descent - outline, x + m.width(line.text) + outline, y + m.ascent + outline};
}

namespace {

OptionsLayout layOutClearOf(const std::vector<MenuLine>& lines, int windowWidth, int windowHeight,
                            const MenuTextMeasure& m, const std::vector<TextBox>& keepClear) {
    const Parts parts = sort(lines);
    const int rowCount = static_cast<int>(parts.rows.size());
    const double em = m.em, step = kLineStep * em, edge = kEdge * em;
    const double gapX = kClearGapX * em, gapY = kClearGapY * em;
    const double padX = kPadX * em, padY = kPadY * em;
    const double maxInner = std::max(em, windowWidth - 2 * edge - 2 * padX);

    double rowsWidth = m.width(parts.page);
    rowsWidth = std::max<double>(rowsWidth, m.width(parts.heading) + 2 * em +
                                                m.width(positionText(rowCount - 1, rowCount, rowCount)));
    for (const std::string& row : parts.rows) rowsWidth = std::max<double>(rowsWidth, m.width(row));
    double helpOnOneLine = 0, widestHelp = 0;
    for (const std::string& piece : parts.help) {
        helpOnOneLine += m.width(piece) + (helpOnOneLine > 0 ? m.width(kHelpGap) : 0);
        widestHelp = std::max<double>(widestHelp, m.width(piece));
    }

    // Every width and place the panel may take; the best is kept. The place
    // is chosen as if there were no message, so that the panel stays where
    // it is when one comes and goes; the message then takes rows' lines.
    Stand best;
    std::vector<std::string> bestHelp;
    bool any = false;
    for (const double wanted : {std::max({rowsWidth, helpOnOneLine, kWide * em}), std::max(rowsWidth, widestHelp)}) {
        Stand stand;
        stand.inner = std::min(maxInner, wanted);
        const std::vector<std::string> help = joined(parts.help, stand.inner, m);
        const double width = stand.inner + 2 * padX;
        std::vector<double> lefts{(windowWidth - width) / 2};
        for (const TextBox& box : keepClear) lefts.push_back(box.x1 + gapX), lefts.push_back(box.x0 - gapX - width);
        for (double left : lefts) {
            stand.x0 = std::clamp(left, edge, std::max(edge, windowWidth - edge - width));
            std::vector<std::pair<double, double>> blocked;
            for (const TextBox& box : keepClear)
                if (box.x0 < stand.x0 + width + gapX && stand.x0 - gapX < box.x1)
                    blocked.push_back({box.y0 - gapY, box.y1 + gapY});
            std::tie(stand.bottom, stand.top) = tallestFree(blocked, edge, windowHeight - edge);
            const double room = stand.top - stand.bottom - 2 * padY - m.ascent - m.descent;
            stand.lineCount = room < 0 ? 0 : static_cast<int>(std::floor(room / step)) + 1;
            fill(stand, {}, help, rowCount);
            stand.offCentre = std::abs(stand.x0 + width / 2 - windowWidth / 2.0);
            if (!any || better(stand, best)) best = stand, bestHelp = help, any = true;
        }
    }
    fill(best, wrapped(parts.message, best.inner, m), bestHelp, rowCount);
    // In a window too small for anything else the chosen row still shows.
    const int shown = std::max(best.rowsShown, std::min(1, rowCount));

    OptionsLayout layout;
    layout.clear = shown == best.rowsShown;
    layout.helpLeftOut = best.helpLeftOut;
    layout.rowCount = rowCount;
    layout.rowsShown = shown;
    const int chosen = parts.pageSelected ? -1 : parts.selectedRow;
    layout.firstRow = chosen < 0 ? 0 : std::clamp(chosen - shown / 2, 0, rowCount - shown);

    const double x = best.x0 + padX, right = x + best.inner;
    double y = best.top - padY - m.ascent;
    const auto place = [&](const std::string& text, MenuPlacedRole role, bool selected) {
        if (!text.empty()) layout.lines.push_back({text, x, y, role, selected});
        if (selected) {
            const double spare = (step - m.ascent - m.descent) / 2;
            layout.highlight = {x - padX / 2, y - m.descent - spare, right + padX / 2, y + m.ascent + spare};
        }
        y -= step;
    };
    if (shown < rowCount) {
        const std::string position = positionText(layout.firstRow, shown, rowCount);
        layout.lines.push_back({position, right - m.width(position), y, MenuPlacedRole::Position, false});
    }
    place(parts.heading, MenuPlacedRole::Heading, false);
    place(fitted(parts.page, best.inner, m), MenuPlacedRole::Page, parts.pageSelected);
    for (int i = layout.firstRow; i < layout.firstRow + shown; ++i)
        place(fitted(parts.rows[i], best.inner, m), MenuPlacedRole::Row, i == chosen);
    for (const std::string& line : best.message) place(line, MenuPlacedRole::Message, false);
    for (const std::string& line : best.help) place(line, MenuPlacedRole::Help, false);
    layout.panel = {best.x0, y + step - m.descent - padY, best.x0 + best.inner + 2 * padX, best.top};
    return layout;
}

}  // namespace

OptionsLayout layOutOptions(const std::vector<MenuLine>& lines, int windowWidth, int windowHeight,
                            const MenuTextMeasure& measure, const OptionsSurroundings& around) {
    std::vector<TextBox> all = around.always;
    all.insert(all.end(), around.whereItCan.begin(), around.whereItCan.end());
    OptionsLayout strictly = layOutClearOf(lines, windowWidth, windowHeight, measure, all);
    if ((strictly.clear && strictly.helpLeftOut == 0) || around.whereItCan.empty()) return strictly;
    OptionsLayout covering = layOutClearOf(lines, windowWidth, windowHeight, measure, around.always);
    const bool better = covering.clear && (!strictly.clear || covering.helpLeftOut < strictly.helpLeftOut);
    return better ? covering : strictly;
}

}  // namespace quorvel::app
