// The player's frame cap: with frame_cap set, each pass waits until its
// share of the second is up, so the game draws at most that many frames a
// second and leaves the rest of the machine alone. Without it (the default)
// nothing waits and the loop runs as fast as the machine allows.
#pragma once

namespace quorvel::app {

// After the buffer swap; framesPerSecond 0 waits for nothing.
void holdToFrameCap(int framesPerSecond);

}  // namespace quorvel::app
