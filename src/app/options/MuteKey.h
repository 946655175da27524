// Mute from anywhere: the mute key (F7 unless the player moved it) turns all
// sound off or back on, and says so for one second on the line above the
// display toggles' messages, as they do. A mute made here lasts for the run;
// the options screen's mute is the one that is saved, and the screen says it
// in its own message.
#pragma once

#include <string>

namespace quorvel::app {

class Controls;
struct FramePicture;
struct GameState;

// Once per pass, beside the option keys; the message goes into the picture.
void mutePass(GameState& state, Controls& controls, double dt, FramePicture& picture);

// "Mute: On" / "Mute: Off".
std::string muteLine(bool muted);

}  // namespace quorvel::app
