// Why a jump ended, read from the game state the rules left: a landing in
// the band, the fifth collision, a flat spin held too long, the top fall
// speed, or the ground below the band. The end screen names it on its first
// line, with or without a kept result (a replay keeps none), and the
// records keep it as the outcome their file knows (the two ends of a flat
// spin are one outcome there).
#pragma once

#include <optional>
#include <string>

#include "app/data/JumpResult.h"

namespace quorvel::app {

struct GameState;

enum class EndReason { Landed, Collisions, FlatSpinTooLong, TopSpeed, Ground };

// Nothing while the jump goes on. The game over wins over the win, as on
// screen, and among the game overs the collisions come first, then the top
// speed, then the spin's time, then the ground.
std::optional<EndReason> endReasonOf(const GameState& state);

// The outcome the records keep for it.
Outcome outcomeFor(EndReason reason);

// The end screen's first line: "Landed at 8903 ft", "Five collisions ended
// the jump", "Fell past 1500 ft without landing", ...; a landing names its
// collisions when there were any.
std::string endReasonLine(EndReason reason, const GameState& state);

}  // namespace quorvel::app
