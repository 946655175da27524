/*
 * Applies the frame's option key taps to the shared display options and gathers the resulting text
 * as HUD lines in the picture. The statistics line goes in first, then the switches in the order
 * of kToggleOrder, then the ghost's line when there is a records keeper.
 */
#include "app/frame/OptionHud.h"

#include "app/draw/FramePicture.h"
#include "app/draw/StatusLayout.h"
#include "app/draw/TextOverlay.h"
#include "app/frame/OptionToggles.h"
#include "app/frame/RecordKeeper.h"
#include "app/input/Controls.h"
#include "app/state/GameState.h"

namespace quorvel::app {

void optionHudPass(double dt, Controls& controls, FramePicture& picture) {
    GameState& g = gameState;
    render::DisplayOptions& options = g.options;

    if (controls.tapped(kKeyF2)) options.showFrameStats = !options.showFrameStats;
    accumulateFrameStatistics(g, dt);
    // Built before the counter is cleared below, or it would report 0 objects. The clearing
    // happens with the line hidden too, so the count never piles up over several frames.
    const std::string statistics = frameStatisticsLine(g);
    g.objectsRendered = 0;  // the line shows the previous frame's count
    if (options.showFrameStats) {
        const float scale = statisticsLineScale(statistics, {g.windowWidth, g.windowHeight, g.hudScale},
                                                [](const std::string& text, float s) { return textWidth(text, s); });
        prepareText(scale);  // its glyph sheet, should the line be drawn smaller than the HUD
        picture.hudLines.push_back({HudRow::Statistics, statistics, scale});
    }

    // Each switch is stepped on every pass, tapped or not, because stepToggle also runs down a
    // message that is still showing.
    for (Toggle toggle : kToggleOrder) {
        const bool tapped = controls.tapped(static_cast<Key>(toggleKey(toggle)));
        std::string line = stepToggle(options, toggle, tapped, dt);
        if (!line.empty()) picture.hudLines.push_back({toggleRow(toggle), std::move(line)});
    }

    if (recordKeeper) {  // G, the ghost (RecordKeeper.h)
        std::string line = recordKeeper->ghostOptionLine(controls.tapped(kKeyG), dt);
        if (!line.empty()) picture.hudLines.push_back({HudRow::Ghost, std::move(line)});
    }
}

}  // namespace quorvel::app
