/*
 * Turns the game state into the status lines of the picture and keeps the sound's pause in step
 * with the game's. playStatusRules drives the rest, and it must come after the rules that set the
 * collision count, the end flags and the picture's standing, because it reads or overrides them.
 */
#include "app/frame/PlayStatus.h"

#include <algorithm>
#include <cmath>

#include "app/draw/FramePicture.h"
#include "app/frame/EndReason.h"
#include "app/frame/FrameRules.h"
#include "app/input/KeyBindings.h"
#include "app/input/KeyMap.h"
#include "app/world/SoundBank.h"
#include "platform/KeyNames.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {
bool jumpUnderWay(const GameState& g) { return !g.homeScreen && !g.won && !g.gameOver; }
}  // namespace

std::string hitsLine(const GameState& g) {
    if (!jumpUnderWay(g)) return "";
    return "Hits " + std::to_string(g.collisionCount) + " of " + std::to_string(kCollisionsEndingTheJump);
}

std::vector<std::string> flatSpinLines(const GameState& g, const std::string& recoverKey) {
    if (!g.inFlatSpin || !jumpUnderWay(g)) return {};
    // The tap that takes the count past the limit recovers.
    const int tapsLeft = std::max(1, static_cast<int>(kRecoveryTaps + 1 - g.recoveryTaps));
    // The count is held at 1 or more, so the text never asks for zero taps; with recoveryTaps
    // equal to kRecoveryTaps it reads "once more".
    const std::string taps = tapsLeft == 1 ? "once more" : std::to_string(tapsLeft) + " more times";
    // With 37.2 s left this gives 38, and a spin past its limit gives 0, not a negative number.
    const long secondsLeft = std::max(0L, std::lround(std::ceil(kFlatSpinLimitSeconds - g.flatSpinTime)));
    return {"Flat spin! Tap " + recoverKey + " " + taps, "It ends the jump in " + std::to_string(secondsLeft) + " s"};
}

std::vector<std::string> pausePanelLines() {
    // Pause and options go through boundKey to show the player's own keys, while Esc is named by
    // its fixed code.
    return {"Paused", platform::keyName(boundKey(kKeyP)) + " to go on",
            platform::keyName(boundKey(kKeyO)) + " for options", platform::keyName(kKeyEsc) + " to quit"};
}

void playStatusRules(GameState& g, bool optionsScreenOpen, FramePicture& picture) {
    pauseSounds(g.soundBank, g.options.paused);

    StatusLines& status = picture.status;
    status.hits = hitsLine(g);
    status.flatSpin = flatSpinLines(g, platform::keyName(boundKey(kKeySpace)));
    if (g.options.paused && !optionsScreenOpen) status.pausePanel = pausePanelLines();

    const std::optional<EndReason> reason = endReasonOf(g);
    if (!reason) return;
    // Relies on the panel having been decided above. With the options screen open during a pause
    // the panel is empty, so the end reason is still written.
    if (!status.pausePanel.empty()) {
        picture.standing.reset();
        return;
    }
    status.endReason = endReasonLine(*reason, g);
}

}  // namespace quorvel::app
