// The game's process: console questions, window, GL entry points, world,
// main loop, teardown.
#pragma once

#include "app/ScreenBounds.h"

namespace quorvel::app {

struct LaunchOptions;

// Returns the process exit status after a normal end (0); start-up failures
// end the process with status -1 on the spot.
int runGame(const LaunchOptions& launch);

// Turns the console answer (or command-line value) for one screen dimension
// into the value used: an answer from 1 to the bound as it stands; otherwise
// the primary monitor's current video mode (held to the bound), with a
// one-line notice on the console that says why.
int resolveScreenDimension(const char* name, int answer, bool endOfInput, int monitorValue,
                           const DimensionBound& bound = DimensionBound());

}  // namespace quorvel::app
