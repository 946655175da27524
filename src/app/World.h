// Building the world before the first frame and releasing it after the last.
#pragma once

namespace quorvel::app {

// Builds the world; files already read (an earlier round) come from the
// resource cache. Shows the loading screen until it is done.
void setupWorld();
// Releases the world's objects; the resource cache keeps what they used.
void teardownWorld();
// Releases the resource cache and stops the Earth preparation: once, after
// the last teardown, while the context still exists.
void releaseWorldResources();

}  // namespace quorvel::app
