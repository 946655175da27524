/*
 * Chooses the upper limit for each screen dimension, along with the wording that names its source.
 */
#include "app/ScreenBounds.h"

namespace quorvel::app {

namespace {
DimensionBound boundOf(int monitorValue, int viewportValue, bool fullScreen) {
    // A window takes the viewport limit even when the monitor is smaller: monitor 1920 and
    // viewport 16384 give 16384, but 1920 in full screen.
    if (monitorValue > 0 && (fullScreen || viewportValue <= 0)) return {monitorValue, "the screen's current mode"};
    if (viewportValue > 0) return {viewportValue, "GL's largest viewport"};
    return {};
}
}  // namespace

ScreenBounds screenBounds(bool fullScreen, int monitorWidth, int monitorHeight, int viewportWidth,
                          int viewportHeight) {
    return {boundOf(monitorWidth, viewportWidth, fullScreen), boundOf(monitorHeight, viewportHeight, fullScreen)};
}

bool outsideBound(int value, const DimensionBound& bound) { return value <= 0 || value > bound.maximum; }

}  // namespace quorvel::app
