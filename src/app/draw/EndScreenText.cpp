#include "app/draw/EndScreenText.h"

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
    for (const std::string& line : lines) {
        const bool newBest = &line == &lines.back() && standing.newBest;
        drawText(line, (g.windowWidth - textWidth(line)) / 2.0, y, newBest ? kNewBestGold : kResultWhite);
        y -= step;
    }
}

}  // namespace quorvel::app
