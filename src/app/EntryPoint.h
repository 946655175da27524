// The game's process: console questions, window, GL entry points, world,
// main loop, teardown.
#pragma once

namespace quorvel::app {

struct LaunchOptions;

// Returns the process exit status after a normal end (0); start-up failures
// end the process with status -1 on the spot.
int runGame(const LaunchOptions& launch);

// Turns the console answer for one screen dimension into the value used: a
// positive answer as it stands; otherwise the primary monitor's current video
// mode, announced on the console.
int resolveScreenDimension(const char* name, int answer, bool endOfInput, int monitorValue);

}  // namespace quorvel::app
