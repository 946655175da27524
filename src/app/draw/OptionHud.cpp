#include "app/frame/KeyMap.h"
#include "app/frame/OptionToggles.h"
#include "app/frame/RecordKeeper.h"
#include "app/draw/Passes.h"
#include "app/draw/TextOverlay.h"
#include "state/GameState.h"

namespace quorvel::app {

namespace {
// At HUD scale 1; the lines' places grow with their text.
constexpr double kLineX = 10;
constexpr double kStatisticsY = 20;
constexpr double kGhostLineY = 200;  // above the option keys' rows
}  // namespace

void optionHudPass(double dt) {
    GameState& g = gameState;
    render::DisplayOptions& options = g.options;

    if (wasTapped(kKeyF2)) options.showFrameStats = !options.showFrameStats;
    accumulateFrameStatistics(g, dt);
    const std::string statistics = frameStatisticsLine(g);
    g.objectsRendered = 0;  // the line shows the previous frame's count
    const double scale = g.hudScale;
    if (options.showFrameStats) drawText(statistics, kLineX * scale, kStatisticsY * scale, kHudGrey);

    for (Toggle toggle : kToggleOrder) {
        const bool tapped = wasTapped(static_cast<Key>(toggleKey(toggle)));
        const std::string line = stepToggle(options, toggle, tapped, dt);
        if (!line.empty()) drawText(line, kLineX * scale, toggleLineY(toggle) * scale, kHudGrey);
    }

    if (recordKeeper) {  // G, the ghost (RecordKeeper.h)
        const std::string line = recordKeeper->ghostOptionLine(wasTapped(kKeyG), dt);
        if (!line.empty()) drawText(line, kLineX, kGhostLineY, kHudGrey);
    }
}

}  // namespace quorvel::app
