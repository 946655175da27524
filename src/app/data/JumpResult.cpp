/*
 * Scores a finished jump and ranks jumps against each other. ranksBefore holds the order;
 * rankingOrder sorts indices with it, leaving the results where they are, and rankOf looks an
 * index up in that order.
 */
#include "app/data/JumpResult.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quorvel::app {

namespace {
constexpr double kBandTopFeet = 10000;
constexpr double kFeetPerPoint = 8.5;
constexpr int kPointsPerCollision = 100;
}  // namespace

int jumpScore(Outcome outcome, float landingAltitudeFeet, int collisions) {
    if (outcome != Outcome::Won) return 0;
    // Landing at 5750 ft with 2 collisions gives 4250 / 8.5 = 500, less 200, so 300. With 6
    // collisions it would be -100, which the max below lifts to 0.
    const long points = std::lround((kBandTopFeet - landingAltitudeFeet) / kFeetPerPoint) -
                        static_cast<long>(kPointsPerCollision) * collisions;
    return static_cast<int>(std::max(0L, points));
}

bool ranksBefore(const JumpResult& a, const JumpResult& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.fallSeconds != b.fallSeconds) return a.fallSeconds < b.fallSeconds;
    return a.dateUtc < b.dateUtc;
}

std::vector<std::size_t> rankingOrder(const std::vector<JumpResult>& results) {
    std::vector<std::size_t> order(results.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return ranksBefore(results[a], results[b]); });
    return order;
}

int rankOf(const std::vector<JumpResult>& results, std::size_t index) {
    const std::vector<std::size_t> order = rankingOrder(results);
    // index must lie within results; one that does not would come out as the size plus one.
    const auto found = std::find(order.begin(), order.end(), index);
    return static_cast<int>(found - order.begin()) + 1;
}

}  // namespace quorvel::app
