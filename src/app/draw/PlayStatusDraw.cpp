/*
 * Asks the layout where the frame's status blocks stand in a window of this size, then draws each
 * block that got a place: the panel first, its lines of text after it. The text is queued and
 * appears when the overlay pass draws the queue at its end.
 */
#include "app/draw/PlayStatusDraw.h"

#include "app/draw/FramePicture.h"
#include "app/draw/MenuBackdrop.h"
#include "app/draw/StatusLayout.h"
#include "app/draw/TextOverlay.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {
constexpr TextColour kHitsWhite{0.9f, 0.9f, 0.9f};
constexpr TextColour kSpinYellow{1.0f, 0.86f, 0.3f};  // the warning image's yellow
constexpr TextColour kPanelTitle{1.0f, 1.0f, 1.0f};
constexpr TextColour kPanelKeys{0.85f, 0.85f, 0.85f};

void drawBlock(const GameState& g, const PlacedBlock& block, TextColour first, TextColour rest) {
    const ScreenRect& p = block.panel;
    drawMenuBackdrop(p.left, p.bottom, p.right, p.top, g.windowWidth, g.windowHeight);
    // The colour follows the line's sourceLine, not its position in the block: every placed line
    // with sourceLine 0 takes the first colour.
    for (const PlacedLine& line : block.lines)
        drawText(line.text, line.x, line.y, line.sourceLine == 0 ? first : rest, line.hudScale);
}
}  // namespace

void drawPlayStatus(const GameState& g, const FramePicture& picture) {
    const StatusScreen screen{g.windowWidth, g.windowHeight, g.hudScale};
    const PlayStatusPlaces places =
        placePlayStatus(picture.status, screen, [](const std::string& text, float scale) { return textWidth(text, scale); });
    // A block without a place is skipped; passing one colour twice makes all its lines alike.
    if (places.hits) drawBlock(g, *places.hits, kHitsWhite, kHitsWhite);
    if (places.flatSpin) drawBlock(g, *places.flatSpin, kSpinYellow, kSpinYellow);
    if (places.pausePanel) drawBlock(g, *places.pausePanel, kPanelTitle, kPanelKeys);
}

}  // namespace quorvel::app
