// A finished jump as the records keep it, the score it earns and the order
// of the table of best jumps.
//
// Only a jump that ends counts: won, or game over by the collisions, by the
// flat spin or by the ground. The score rewards a landing high in the band
// and no collisions:
//
//     won:        round((10000 - landing altitude in ft) / 8.5) - 100 x collisions, at least 0
//     game over:  0
//
// so a landing at the band's floor (1500 ft) without a collision earns 1000.
// The table ranks higher scores first, then the shorter fall, then the
// earlier jump.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvel::app {

enum class Jumper { Player, Autopilot };
enum class Outcome { Won, Collisions, FlatSpin, Ground };

struct JumpResult {
    std::int64_t dateUtc = 0;   // seconds since 1970-01-01T00:00:00Z
    Jumper jumper = Jumper::Player;
    Outcome outcome = Outcome::Ground;
    float landingAltitudeFeet = 0;  // won only
    int collisions = 0;
    double fallSeconds = 0;  // game time from Enter on the home screen to the end
    int score = 0;
};

// The rule above; the altitude is read only for a won jump.
int jumpScore(Outcome outcome, float landingAltitudeFeet, int collisions);

// Whether a ranks above b.
bool ranksBefore(const JumpResult& a, const JumpResult& b);

// Indices of results, best first; results that tie on every key keep their
// order in the list (the older first).
std::vector<std::size_t> rankingOrder(const std::vector<JumpResult>& results);

// Rank of results[index] among all of them, from 1.
int rankOf(const std::vector<JumpResult>& results, std::size_t index);

}  // namespace quorvel::app
