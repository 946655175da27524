/*
 * Paints a progress bar by narrowing the scissor box and clearing it to a colour, so later clears
 * cover earlier ones: frame, then trough, then fill. The buffers are swapped only after the GL
 * state is put back.
 */
#include "app/start/LoadingScreen.h"

#include <GL/glew.h>

#include <algorithm>

#include "platform/Platform.h"
#include "state/GameState.h"

namespace quorvel::app {

namespace {

constexpr float kBackground[] = {0.03f, 0.04f, 0.08f};  // near black, a little blue
constexpr float kFrame[] = {0.35f, 0.38f, 0.45f};
constexpr float kFill[] = {0.45f, 0.65f, 0.95f};
constexpr int kFramePixels = 2;

// Needs the scissor test on, or the clear would cover the whole window. An empty fill returns
// early, and a negative size would be a GL error.
void clearRect(int x, int y, int w, int h, const float* colour) {
    if (w <= 0 || h <= 0) return;
    glScissor(x, y, w, h);
    glClearColor(colour[0], colour[1], colour[2], 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

int loadingFillWidth(int barWidth, float fraction) {
    const float clamped = std::clamp(fraction, 0.0f, 1.0f);
    // Adding 0.5 rounds to the nearest pixel: 427 at 0.5 gives 214. The max keeps the clamp's
    // limits in order for a negative width.
    return std::clamp(static_cast<int>(static_cast<float>(barWidth) * clamped + 0.5f), 0, std::max(barWidth, 0));
}

void showLoadingProgress(const GameState& g, float fraction) {
    GLfloat savedClear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, savedClear);
    const GLboolean scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);

    const int w = g.windowWidth, h = g.windowHeight;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kBackground[0], kBackground[1], kBackground[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_SCISSOR_TEST);
    // At 1280x720 the bar is 426 by 18 pixels, with its corner at (427, 351).
    const int barWidth = w / 3, barHeight = std::max(6, h / 40);
    const int x = (w - barWidth) / 2, y = h / 2 - barHeight / 2;
    clearRect(x - kFramePixels, y - kFramePixels, barWidth + 2 * kFramePixels, barHeight + 2 * kFramePixels, kFrame);
    clearRect(x, y, barWidth, barHeight, kBackground);
    clearRect(x, y, loadingFillWidth(barWidth, fraction), barHeight, kFill);

    if (!scissorWasOn) glDisable(GL_SCISSOR_TEST);
    glScissor(0, 0, w, h);
    glClearColor(savedClear[0], savedClear[1], savedClear[2], savedClear[3]);
    platform::swapBuffers();
}

}  // namespace quorvel::app
