/*
 * Swaps the scripted backend in on construction and restores the earlier one on destruction, so
 * overlapping instances must end in reverse order.
 */
#include "ScriptedPlay.h"

namespace quorvel::testing {

ScriptedPlay::ScriptedPlay(platform::Backend& display, double frameSeconds, double firstSeconds)
    : frames(&display, source), previous_(&platform::backend()) {
    int width = 0, height = 0;
    display.windowSize(width, height);
    source.mouseX = width / 2;  // the pointer where setup left it
    source.mouseY = height / 2;
    // Zero or less means no separate first time: by default 1/60 serves here too.
    source.dt = firstSeconds > 0 ? firstSeconds : frameSeconds;
    platform::setBackend(&frames);
    frames.start();
    // Follows start(), which must still see the first frame's time.
    source.dt = frameSeconds;
}

ScriptedPlay::~ScriptedPlay() {
    frames.stop();
    platform::setBackend(previous_);
}

}  // namespace quorvel::testing
