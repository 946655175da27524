/*
 * Works out from the flags and counters in the game state why a jump ended, then turns that reason
 * into an outcome for the records and a line of text. Nothing is stored here, so the answer holds
 * only as long as the state keeps the values the jump ended with.
 */
#include "app/frame/EndReason.h"

#include <cmath>

#include "app/frame/AltitudeRules.h"
#include "app/frame/FrameRules.h"
#include "app/state/GameState.h"

namespace quorvel::app {

std::optional<EndReason> endReasonOf(const GameState& g) {
    if (!g.gameOver) return g.won ? std::optional(EndReason::Landed) : std::nullopt;
    if (g.collisionCount >= kCollisionsEndingTheJump) return EndReason::Collisions;
    // Tested before the spin's time: at fall speed 300 with 51 s on the spin clock the answer is
    // TopSpeed.
    if (g.fallSpeed >= kTopFallSpeed) return EndReason::TopSpeed;
    if (g.flatSpinTime > kFlatSpinLimitSeconds) return EndReason::FlatSpinTooLong;
    return EndReason::Ground;
}

Outcome outcomeFor(EndReason reason) {
    switch (reason) {
        case EndReason::Landed: return Outcome::Won;
        case EndReason::Collisions: return Outcome::Collisions;
        case EndReason::FlatSpinTooLong:
        case EndReason::TopSpeed: return Outcome::FlatSpin;
        case EndReason::Ground: return Outcome::Ground;
    }
    // Reached only by a value outside the enumeration, since the switch handles every named one.
    return Outcome::Ground;
}

std::string endReasonLine(EndReason reason, const GameState& g) {
    switch (reason) {
        case EndReason::Landed: {
            // Rounds to the nearest foot, so 8902.6 reads 8903.
            std::string line = "Landed at " + std::to_string(std::lround(g.altitudeFeet)) + " ft";
            if (g.collisionCount == 1) line += " after 1 collision";
            if (g.collisionCount > 1) line += " after " + std::to_string(g.collisionCount) + " collisions";
            return line;
        }
        case EndReason::Collisions: return "Five collisions ended the jump";
        case EndReason::FlatSpinTooLong:
            return "A flat spin held over " + std::to_string(std::lround(kFlatSpinLimitSeconds)) + " s ended the jump";
        case EndReason::TopSpeed: return "The top fall speed ended the jump";
        case EndReason::Ground: return "Fell past " + std::to_string(std::lround(kGroundFeet)) + " ft without landing";
    }
    return "";
}

}  // namespace quorvel::app
