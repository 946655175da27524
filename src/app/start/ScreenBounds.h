// How large the game's window may be.
//
// A size comes from the console answers or from --width/--height, and
// either can be anything a person types. Each dimension must be at least one
// pixel (a zero-sized window cannot open and every layout divides by the
// size) and at most what the window can really have: the primary monitor's
// current video mode in full screen, GL's largest viewport in a window. A
// value beyond that used to reach the X server and the driver, which answer
// with an X error, a crash, or a window too big to draw into.
#pragma once

#include <climits>

namespace quorvel::app {

// The largest value one dimension may take, and what sets it, for the
// notice that names the limit.
struct DimensionBound {
    int maximum = INT_MAX;  // pixels
    const char* limit = "";
};

struct ScreenBounds {
    DimensionBound width, height;
};

// The screen limits: the monitor's current mode (pixels) in full screen;
// GL's largest viewport in a window. A window whose viewport limit is
// unknown is held to the monitor's mode; an unknown monitor (0) leaves the
// viewport limit, and with neither known nothing is bounded.
ScreenBounds screenBounds(bool fullScreen, int monitorWidth, int monitorHeight, int viewportWidth,
                          int viewportHeight);

// Whether a dimension must be replaced: not positive, or above its bound.
bool outsideBound(int value, const DimensionBound& bound);

// Turns the console answer (or command-line value) for one screen dimension
// into the value used: an answer from 1 to the bound as it stands; otherwise
// the primary monitor's current video mode (held to the bound), with a
// one-line notice on the console that says why.
int resolveScreenDimension(const char* name, int answer, bool endOfInput, int monitorValue,
                           const DimensionBound& bound = DimensionBound());

}  // namespace quorvel::app
