/*
 * Both the dark backdrop and the light band go through drawRect, which blends a black or white
 * rectangle with the one ScreenRect that prepareMenuBackdrop makes.
 */
#include "app/draw/MenuBackdrop.h"

#include <memory>

#include "render/ScreenRect.h"

namespace quorvel::app {

namespace {
constexpr float kLightening = 0.14f;  // share of white over the backdrop
std::unique_ptr<render::ScreenRect> panel;
}  // namespace

void prepareMenuBackdrop() {
    if (!panel) panel = std::make_unique<render::ScreenRect>();
}

void releaseMenuBackdrop() { panel.reset(); }

namespace {
void drawRect(double x0, double y0, double x1, double y1, float grey, float share, int windowWidth, int windowHeight) {
    // Covers calls before the setup and after the release alike.
    if (!panel) return;
    const render::WindowRect rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                                  static_cast<float>(y1)};
    panel->draw(rect, {grey, grey, grey, share}, windowWidth, windowHeight);
}
}  // namespace

void drawMenuBackdrop(double x0, double y0, double x1, double y1, int windowWidth, int windowHeight, float darkening) {
    drawRect(x0, y0, x1, y1, 0, darkening, windowWidth, windowHeight);
}

void drawMenuHighlight(double x0, double y0, double x1, double y1, int windowWidth, int windowHeight) {
    drawRect(x0, y0, x1, y1, 1, kLightening, windowWidth, windowHeight);
}

}  // namespace quorvel::app
