/*
 * A tap flips the mute in the options in effect, applies it to the sound and restarts the message
 * timer, which is kept from pass to pass.
 */
#include "app/options/MuteKey.h"

#include "app/draw/FramePicture.h"
#include "app/input/Controls.h"
#include "app/options/PlayerOptions.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {
constexpr double kMessageSeconds = 1.0;
double messageTime = kMessageSeconds;  // hidden at start
}  // namespace

std::string muteLine(bool muted) { return muted ? "Mute: On" : "Mute: Off"; }

void mutePass(GameState& g, Controls& controls, double dt, FramePicture& picture) {
    PlayerOptions& p = playerOptions();
    if (controls.tapped(kKeyF7)) {
        p.inEffect.mute = !p.inEffect.mute;
        applySoundSettings(p.inEffect, g);
        messageTime = 0;
    }
    if (messageTime >= kMessageSeconds) return;
    picture.hudLines.push_back({HudRow::Mute, muteLine(p.inEffect.mute)});
    // Added after the line is pushed, so even a pass longer than a second shows the message once.
    messageTime += dt;
}

}  // namespace quorvel::app
