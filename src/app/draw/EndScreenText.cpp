#include "app/draw/EndScreenText.h"

#include <optional>

#include "app/data/RecordsTable.h"
#include "app/draw/TextOverlay.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {
constexpr double kLinePixels = 18;     // the text's size at HUD scale 1
constexpr double kTopLineHeight = 0.3;  // of the window, from the bottom
constexpr TextColour kResultWhite{0.95f, 0.95f, 0.95f};
constexpr TextColour kNewBestGold{1.0f, 0.82f, 0.2f};
}  // namespace

void drawEndScreenText(const GameState& g, const Standing& standing) {
    const std::vector<std::string> lines = endScreenLines(standing);
    const double step = kLinePixels * g.hudScale;
    double y = g.windowHeight * kTopLineHeight;
    std::optional<TextBox> block;
    for (const std::string& line : lines) {
        const bool newBest = &line == &lines.back() && standing.newBest;
        const double x = (g.windowWidth - textWidth(line)) / 2.0;
        drawText(line, x, y, newBest ? kNewBestGold : kResultWhite);
        block = block ? unite(*block, lineBox(line, x, y)) : lineBox(line, x, y);
        y -= step;
    }
    // The lines sit over the astronaut, the satellites and the fountain's
    // specks: a panel quiets them.
    if (block) drawPanelBehind(*block);
}

}  // namespace quorvel::app
