/*
 * Reads the window's size on each call and, only when it really changed, updates the record first
 * and then what depends on it.
 */
#include "app/frame/WindowFollow.h"

#include <GL/glew.h>

#include "app/input/Controls.h"
#include "app/options/PlayerOptions.h"
#include "app/draw/GaugeLayout.h"
#include "platform/Platform.h"
#include "scene/Altimeter.h"
#include "app/state/GameState.h"

namespace quorvel::app {

bool adoptWindowSize(GameState& g, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (width == g.windowWidth && height == g.windowHeight) return false;
    g.windowWidth = width;
    g.windowHeight = height;
    if (g.altimeter) g.altimeter->modelMatrix = gaugeMatrix(width);  // its x depends on the width
    return true;
}

void followWindow(GameState& g, Controls& controls) {
    // The toggle comes before the size is read, so a size that changes at once is adopted in this
    // same pass.
    if (controls.tapped(kKeyF11)) platform::setFullScreen(!platform::isFullScreen());
    int width = 0, height = 0;
    platform::getWindowSize(width, height);
    // Without this early return the pointer would be recentred every pass, wiping out mouse look.
    if (!adoptWindowSize(g, width, height)) return;
    glViewport(0, 0, width, height);
    applyHudScale(playerOptions().inEffect, g);  // "auto" follows the height
    controls.moveCursor(width / 2, height / 2);
}

}  // namespace quorvel::app
