// The line a demo, recording or replay ends with.
#include <gtest/gtest.h>

#include <cmath>

#include "app/state/GameState.h"
#include "app/frame/RunSummary.h"

namespace quorvel::app {
namespace {

// Checks the parts of the closing line one by one: the phase chosen from the game's two flags,
// with game over winning when both are set, the exact wording of the line, and the hash of
// positions that lets two runs be compared.
TEST(RunSummaryTest, ThePhaseIsWhatTheScreenShows) {
    struct Case {
        bool won, gameOver;
        const char* phase;
    };
    for (const Case& c : {Case{false, false, "quit"}, Case{true, false, "won"}, Case{false, true, "game over"},
                          Case{true, true, "game over"}}) {
        GameState g;
        g.won = c.won;
        g.gameOver = c.gameOver;
        EXPECT_EQ(endPhase(g), c.phase);
    }
}

TEST(RunSummaryTest, TheLineHasEveryFigure) {
    RunSummary s;
    s.phase = "won";
    // Shown with one decimal, rounded rather than cut: 7083.56 becomes 7083.6.
    s.altitudeFeet = 7083.56f;
    s.collisions = 2;
    s.frames = 1785;
    s.positionsHash = 0x5f0e3a9c1b27d846ull;
    EXPECT_EQ(summaryLine(s), "summary: won, altitude 7083.6 ft, 2 collisions, 1785 frames, positions 5f0e3a9c1b27d846");
}

TEST(RunSummaryTest, TheHashSeesEveryCoordinateAndTheOrder) {
    const std::vector<Vec3> base = {Vec3(0, 0, 0), Vec3(250, 100, -3000)};
    const std::uint64_t h = hashPositions(base);
    EXPECT_EQ(h, hashPositions(base));
    std::vector<Vec3> moved = base;
    // Near 3000 floats lie 1/4096 apart, so z goes from -3000 to about -2999.99976, which a hash
    // of rounded values would miss.
    moved[1].z = std::nextafter(moved[1].z, 0.0f);  // the smallest step a float can take
    EXPECT_NE(hashPositions(moved), h);
    EXPECT_NE(hashPositions({base[1], base[0]}), h);
    EXPECT_NE(hashPositions({}), h);
}

}  // namespace
}  // namespace quorvel::app
