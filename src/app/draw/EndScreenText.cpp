/*
 * Gathers the end reason and the standing's lines, has placeEndScreen fit them to the window by
 * their measured widths, and draws the result. The backdrop goes first so that the text lies on
 * top of it; when no block is placed, neither is drawn.
 */
#include "app/draw/EndScreenText.h"

#include "app/data/RecordsTable.h"
#include "app/draw/FramePicture.h"
#include "app/draw/MenuBackdrop.h"
#include "app/draw/StatusLayout.h"
#include "app/draw/TextOverlay.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {
constexpr TextColour kResultWhite{0.95f, 0.95f, 0.95f};
constexpr TextColour kNewBestGold{1.0f, 0.82f, 0.2f};
}  // namespace

void drawEndScreenText(const GameState& g, const FramePicture& picture) {
    std::vector<std::string> lines;
    if (!picture.status.endReason.empty()) lines.push_back(picture.status.endReason);
    if (picture.standing)
        for (std::string& line : endScreenLines(*picture.standing)) lines.push_back(std::move(line));
    const StatusScreen screen{g.windowWidth, g.windowHeight, g.hudScale};
    const std::optional<PlacedBlock> block =
        placeEndScreen(lines, screen, [](const std::string& text, float scale) { return textWidth(text, scale); });
    if (!block) return;
    const ScreenRect& p = block->panel;
    drawMenuBackdrop(p.left, p.bottom, p.right, p.top, g.windowWidth, g.windowHeight);
    // Takes the last gathered line as the gold one, so nothing may be added after the standing's
    // lines. With one reason and four standing lines it is index 4; -1 stands for none.
    const int newBestLine = picture.standing && picture.standing->newBest ? static_cast<int>(lines.size()) - 1 : -1;
    for (const PlacedLine& line : block->lines)
        drawText(line.text, line.x, line.y, line.sourceLine == newBestLine ? kNewBestGold : kResultWhite,
                 line.hudScale);
}

}  // namespace quorvel::app
