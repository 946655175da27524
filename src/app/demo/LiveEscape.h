// A demo or a replay plays keys that are not the player's, but Escape on
// the real keyboard still ends it: each frame the source gives takes the
// live Escape in, whatever the load and the recorded frame times.
#pragma once

#include "platform/FrameInput.h"

namespace quorvel::app {

// Escape's state on the display (none: nothing) goes into the frame when it
// is down or was tapped.
void addLiveEscape(platform::Backend* display, platform::FrameInput& frame);

}  // namespace quorvel::app
