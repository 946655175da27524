// The game's process: console questions, window, GL entry points, world,
// main loop, teardown.
#pragma once

#include "app/start/ScreenBounds.h"  // resolveScreenDimension

namespace quorvel::app {

struct LaunchOptions;

// Returns the process exit status after a normal end (0); start-up failures
// end the process with status -1 on the spot.
int runGame(const LaunchOptions& launch);

}  // namespace quorvel::app
