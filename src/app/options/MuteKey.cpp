#include "app/options/MuteKey.h"

#include "app/draw/TextOverlay.h"
#include "app/frame/KeyMap.h"
#include "app/options/PlayerOptions.h"
#include "state/GameState.h"

namespace quorvel::app {

namespace {
constexpr double kMessageSeconds = 1.0;
constexpr double kLineX = 10;   // pixels at HUD scale 1, as the other option lines
constexpr double kLineY = 160;  // the row above the pause message's
double messageTime = kMessageSeconds;  // hidden at start
}  // namespace

std::string muteLine(bool muted) { return muted ? "Mute: On" : "Mute: Off"; }

void restartMuteMessage() { messageTime = 0; }

void mutePass(GameState& g, double dt) {
    PlayerOptions& p = playerOptions();
    if (wasTapped(kKeyF7)) {
        p.inEffect.mute = !p.inEffect.mute;
        applySoundSettings(p.inEffect, g);
        messageTime = 0;
    }
    if (messageTime >= kMessageSeconds) return;
    drawText(muteLine(p.inEffect.mute), kLineX * g.hudScale, kLineY * g.hudScale, kHudGrey);
    messageTime += dt;
}

}  // namespace quorvel::app
