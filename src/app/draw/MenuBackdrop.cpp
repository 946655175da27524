#include "app/draw/MenuBackdrop.h"

#include <memory>

#include "render/ScreenRect.h"

namespace quorvel::app {

namespace {
constexpr float kDarkening = 0.65f;  // share of black over what is behind
std::unique_ptr<render::ScreenRect> panel;
}  // namespace

void prepareMenuBackdrop() {
    if (!panel) panel = std::make_unique<render::ScreenRect>();
}

void releaseMenuBackdrop() { panel.reset(); }

void drawMenuBackdrop(double x0, double y0, double x1, double y1, int windowWidth, int windowHeight) {
    if (!panel) return;
    const render::WindowRect rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                                  static_cast<float>(y1)};
    panel->draw(rect, {0, 0, 0, kDarkening}, windowWidth, windowHeight);
}

}  // namespace quorvel::app
