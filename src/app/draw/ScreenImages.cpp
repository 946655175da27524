/*
 * Maps each phase image to its quad's matrix and computes the window rectangle from that same
 * matrix, so changing a number here moves both.
 */
#include "app/draw/ScreenImages.h"

namespace quorvel::app {

Mat4 screenImageMatrix(ScreenImage image) {
    switch (image) {
        case ScreenImage::GameOver: return screenQuadMatrix({0.02f, 0.002f, 0.0001f}, {0, 20, 0});
        case ScreenImage::Win: return screenQuadMatrix({0.02f, 0.001f, 0.0001f}, {0, 20, 0});
        case ScreenImage::LandingPrompt: return screenQuadMatrix({0.02f, 0.001f, 0.0001f}, {7, 330, 0});
        case ScreenImage::FlatSpinWarning: return screenQuadMatrix({0.02f, 0.002f, 0.0001f}, {0, 20, 0});
        case ScreenImage::Home: break;
    }
    // Home comes here through its break, and so would a value outside the enum.
    return screenQuadMatrix({0.02f, 0.001f, 0.0001f}, {0, 20, 0});
}

ScreenRect screenImageRect(ScreenImage image, int windowWidth, int windowHeight) {
    return screenQuadRect(screenImageMatrix(image), windowWidth, windowHeight);
}

}  // namespace quorvel::app
