// What the records say to the player: the table of the ten best jumps that
// `quorvel --records` prints, and the lines an end screen shows under the
// result (score, rank, best so far, "New best!").
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/data/JumpResult.h"

namespace quorvel::app {

// The table of the best `most` results, with a heading, one line each,
// the autopilot's marked; a sentence instead when there are none.
std::string bestJumpsTable(const std::vector<JumpResult>& results, std::size_t most = 10);

// Where a finished jump stands among the kept results.
struct Standing {
    int score = 0;
    int rank = 0;   // from 1
    int kept = 0;   // results in the table
    int bestScore = 0;
    Jumper bestJumper = Jumper::Player;
    // The score is higher than every other kept result's, and there was one
    // (rank 1 alone is also the first jump, a tie won on the fall's time, a 0).
    bool newBest = false;
};

// results holds the new result at index `latest`.
Standing standingOf(const std::vector<JumpResult>& results, std::size_t latest);

// "Score 1000", "Rank 1 of 12", "Best so far 1000 (autopilot)", "New best!".
std::vector<std::string> endScreenLines(const Standing& standing);

}  // namespace quorvel::app
