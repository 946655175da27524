/*
 * Paints a progress bar from overlapping clears, back to front, and swaps the buffers so that each
 * call shows a finished frame.
 */
#include "app/world/LoadingScreen.h"

#include <algorithm>

#include "platform/Platform.h"
#include "render/GlState.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {

constexpr render::ClearColour kBackground{0.03f, 0.04f, 0.08f, 1};  // near black, a little blue
constexpr render::ClearColour kFrame{0.35f, 0.38f, 0.45f, 1};
constexpr render::ClearColour kFill{0.45f, 0.65f, 0.95f, 1};
constexpr int kFramePixels = 2;

}  // namespace

int loadingFillWidth(int barWidth, float fraction) {
    const float clamped = std::clamp(fraction, 0.0f, 1.0f);
    // Adding 0.5 rounds to the nearest pixel: 426 at 0.2 gives 85.7, cut to 85. The max keeps the
    // upper bound from falling below 0, which std::clamp does not allow.
    return std::clamp(static_cast<int>(static_cast<float>(barWidth) * clamped + 0.5f), 0, std::max(barWidth, 0));
}

void showLoadingProgress(const GameState& g, float fraction) {
    render::GlState& gl = render::glState();
    const int w = g.windowWidth, h = g.windowHeight;
    gl.clearWindow(kBackground);
    const int barWidth = w / 3, barHeight = std::max(6, h / 40);
    const int x = (w - barWidth) / 2, y = h / 2 - barHeight / 2;
    gl.clearRect({x - kFramePixels, y - kFramePixels, barWidth + 2 * kFramePixels, barHeight + 2 * kFramePixels},
                 kFrame);
    // Leaves kFramePixels of the rectangle beneath showing as the border.
    gl.clearRect({x, y, barWidth, barHeight}, kBackground);
    gl.clearRect({x, y, loadingFillWidth(barWidth, fraction), barHeight}, kFill);
    platform::swapBuffers();
}

}  // namespace quorvel::app
