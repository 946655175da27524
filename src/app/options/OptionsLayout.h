// Where the options screen's lines stand, as plain arithmetic on the lines,
// the window and how the text measures, so that it is tested without GL.
//
// The screen is one dark panel: the heading and the page row at its top,
// the message and the help at its bottom, and between them as many of the
// page's rows as fit, scrolled so the chosen one shows (the heading then
// says which rows of how many). The panel keeps clear of everything else
// on the screen it is handed (the HUD's lines at the lower left, the
// altitude read-out, the gauge and the hits line at the lower right, a flat
// spin's lines; see OptionsSurroundings): of the places it may stand,
// centred or beside what it keeps clear of, it takes the one that shows the
// most rows, then the most central. It is wide enough for
// the help on one line (narrower only where that shows more rows), within
// the window; the message and the help wrap to it, and a row too wide for
// any window is cut short. Where not one row would show beside the help
// (large text in a small window, a HUD line's last second), the help gives
// up its first lines and keeps its last, which says how to close.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/draw/FramePicture.h"
#include "app/draw/TextOverlay.h"
#include "app/options/OptionsMenu.h"

namespace quorvel::app {

// How the screen's text measures at its HUD scale (pixels).
struct MenuTextMeasure {
    std::function<int(const std::string&)> width;
    double ascent = 0, descent = 0;  // above and below the baseline
    double em = kHudTextPixels;      // the text's size
};
// The HUD's own font at a HUD scale (TextOverlay.h; needs no GL).
MenuTextMeasure hudTextMeasure(float hudScale);

enum class MenuPlacedRole { Heading, Position, Page, Row, Message, Help };

struct MenuPlacedLine {
    std::string text;
    double x = 0, y = 0;  // the baseline's start, window pixels from the lower left
    MenuPlacedRole role = MenuPlacedRole::Row;
    bool selected = false;
};

struct OptionsLayout {
    TextBox panel{0, 0, 0, 0};      // the backdrop
    TextBox highlight{0, 0, 0, 0};  // behind the chosen row
    std::vector<MenuPlacedLine> lines;  // top to bottom
    int firstRow = 0;               // of the page's rows (the page row is not one), the first shown
    int rowsShown = 0;
    int rowCount = 0;
    bool clear = true;  // false: the chosen row shows only by covering something (a window too small)
    int helpLeftOut = 0;  // lines of the help that gave way to the chosen row
};

// What else shows while the screen is open, in two kinds: what the panel
// always keeps clear of (the statistics line, the gauge and its altitude
// read-out, the hits line), and what it keeps clear of where it can: the
// option lines, which show a second at a time, and a paused flat spin's
// lines. Where no place clear of both shows one of the page's rows and the
// whole help (large text in a small window), the panel may cover the second
// kind. As the overlay places them.
struct OptionsSurroundings {
    std::vector<TextBox> always, whereItCan;
};
OptionsSurroundings optionsSurroundings(int windowWidth, int windowHeight, float hudScale, float altitudeFeet,
                                        const std::vector<HudLine>& hudLines, const StatusLines& status = {});

// lines as menuLines() gives them.
OptionsLayout layOutOptions(const std::vector<MenuLine>& lines, int windowWidth, int windowHeight,
                            const MenuTextMeasure& measure, const OptionsSurroundings& around);

// The box a placed line covers, its glyphs' outline included.
TextBox menuLineBox(const MenuPlacedLine& line, const MenuTextMeasure& measure);
// Whether two boxes share any pixel.
bool overlaps(const TextBox& a, const TextBox& b);

}  // namespace quorvel::app
