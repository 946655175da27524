/*
 * Draws the marker at once through one ScreenPointer, which prepareGhostMarker makes and
 * releaseGhostMarker drops, and hands the gap line to drawText, each only when the frame's picture
 * has it.
 */
#include "app/draw/GhostHud.h"

#include <memory>

#include "app/draw/FramePicture.h"
#include "app/draw/HudLayout.h"
#include "render/ScreenPointer.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {
constexpr float kMarkerOpacity = 0.95f;
constexpr float kRimDarkness = 0.85f;  // alpha of the rim's near-black
std::unique_ptr<render::ScreenPointer> pointer;
}  // namespace

// The length is the one drawGhostHud gives the pointer, so a change to kGhostMarkerPixels moves
// the drawn size and this radius together.
double ghostMarkerRadius(float hudScale) { return render::ScreenPointer::reach() * kGhostMarkerPixels * hudScale; }

void prepareGhostMarker() {
    if (!pointer) pointer = std::make_unique<render::ScreenPointer>();
}

void releaseGhostMarker() { pointer.reset(); }

void drawGhostHud(const GameState& g, const FramePicture& picture) {
    // Without a prepared pointer the marker is skipped, but the gap line below still goes out: at
    // HUD scale 2 its baseline is 180 * 2 = 360 pixels up.
    if (picture.ghostMarker && pointer) {
        const GhostMarker& m = *picture.ghostMarker;
        const render::PointerPlace place{static_cast<float>(m.x), static_cast<float>(m.y), static_cast<float>(m.dx),
                                       static_cast<float>(m.dy),
                                       static_cast<float>(kGhostMarkerPixels * g.hudScale)};
        pointer->draw(place, {kGhostColour.r, kGhostColour.g, kGhostColour.b, kMarkerOpacity},
                    {0.02f, 0.03f, 0.05f, kRimDarkness}, g.windowWidth, g.windowHeight);
    }
    if (!picture.ghostGap.empty())
        drawText(picture.ghostGap, kHudLineX * g.hudScale, hudRowY(HudRow::GhostGap) * g.hudScale, kGhostColour);
}

}  // namespace quorvel::app
