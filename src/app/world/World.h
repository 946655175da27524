// Building the world before the first frame and releasing it after the last.
#pragma once

namespace quorvel::app {

// Starts decoding, on every core, the images setup will show. Needs no GL
// context, so the start calls it before opening the window, and the
// decoding runs while the window and GL come up; setupWorld calls it too
// (then it does nothing unless the images are not on their way).
void startDecodingSetupImages();
// Builds the world; files already read (an earlier round) come from the
// resource cache. Shows the loading screen until it is done.
void setupWorld();
// Releases the world's objects; the resource cache keeps what they used.
void teardownWorld();
// Releases the resource cache and the text's GL objects and stops the Earth
// preparation: once, after the last teardown, while the context still exists.
void releaseWorldResources();

}  // namespace quorvel::app
