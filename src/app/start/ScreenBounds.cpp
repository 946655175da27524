/*
 * Finds a limit for each dimension, then checks an answer against it and picks a replacement if it
 * fails. Width and height are handled separately, so one can be replaced while the other stands.
 */
#include "app/start/ScreenBounds.h"

#include <cstdio>

namespace quorvel::app {

namespace {
// Zero or less means unknown. With a monitor of 1920 and a viewport of 16384, full screen gives
// 1920 and a window 16384.
DimensionBound boundOf(int monitorValue, int viewportValue, bool fullScreen) {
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

int resolveScreenDimension(const char* name, int answer, bool endOfInput, int monitorValue,
                           const DimensionBound& bound) {
    if (!outsideBound(answer, bound)) return answer;
    // A window answer of 20000 against a limit of 16384 becomes the monitor's 1920, not the limit;
    // the limit is used only when the monitor's value exceeds it.
    const int fallback = monitorValue <= bound.maximum ? monitorValue : bound.maximum;
    // A zero-sized window cannot open and every layout divides by the size.
    if (answer > 0)
        std::printf("The %s may be at most %d (%s); using %s%d.\n", name, bound.maximum, bound.limit,
                    fallback == monitorValue ? "the screen's " : "", fallback);
    else if (endOfInput)
        std::printf("\nNo %s given; using the screen's %d.\n", name, monitorValue);
    else
        std::printf("The %s must be a positive number; using the screen's %d.\n", name, monitorValue);
    return fallback;
}

}  // namespace quorvel::app
