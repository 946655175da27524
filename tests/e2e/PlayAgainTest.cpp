// Play again, from outside: a jump nobody steers ends in the game-over
// image; Enter then brings back the home screen as at the start, and a
// second Enter starts a new jump. The statistics line (F2, which stays on
// across rounds like every display option) tells how many objects were
// drawn: 71 on the home screen, 72 once the astronaut is in the picture.
//
// The two counts are read as the player reads them, from the end of the
// statistics line: its last two glyphs are compared with the ones the game
// itself showed on its first home screen ("71") and in the first jump ("72").
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameSession.h"
#include "ScreenReading.h"

namespace quorvel::testing {
namespace {

constexpr int kStatsRow = 20;      // baseline, pixels above the bottom edge
constexpr int kStatsRight = 1000;  // the line ends well before the gauge

// The solid grey pixels of the statistics line's last two glyphs (two digits
// of the 18-pixel font are 20 pixels wide), as a mask aligned on the line's
// end. Only the glyphs' whole pixels count: their anti-aliased edges take
// the colour of the scene behind them, which changes during a jump. "71" and
// "72" differ in about 19 of them, the same count in none.
struct LineEnd {
    std::vector<bool> mask;
    bool found = false;
};
constexpr int kEndWidth = 20, kEndRows = 21;

// Where the line's text ends: the last column of solid grey reached from its
// start at x = 10 without a gap wider than a word space, so a grey pixel of
// the scene further right does not count.
int lineEndColumn(const Screenshot& shot, int baseline) {
    constexpr int kLineStart = 10, kWidestGap = 12;
    int end = -1, gap = 0;
    for (int x = kLineStart; x < kStatsRight && gap <= kWidestGap; ++x) {
        bool grey = false;
        for (int y = baseline - 16; y < baseline + 5 && !grey; ++y) grey = hudTextSolidPixel(shot.at(x, y));
        if (grey) {
            end = x;
            gap = 0;
        } else if (end >= 0) {
            ++gap;
        }
    }
    return end;
}

LineEnd statisticsLineEnd(const Screenshot& shot) {
    LineEnd end;
    if (shot.width != kScreenWidth) return end;
    const int baseline = shot.height - kStatsRow;
    const TextLine line = hudLine(shot, kStatsRow, 0, kStatsRight);
    const int lineEnd = lineEndColumn(shot, baseline);
    if (line.pixels < 200 || lineEnd < 300) return end;
    end.mask.resize(kEndWidth * kEndRows);
    for (int row = 0; row < kEndRows; ++row)
        for (int col = 0; col < kEndWidth; ++col) {
            const int x = lineEnd - kEndWidth + 1 + col, y = baseline - 16 + row;
            end.mask[row * kEndWidth + col] = hudTextSolidPixel(shot.at(x, y));
        }
    end.found = true;
    return end;
}

int differences(const LineEnd& a, const LineEnd& b) {
    if (!a.found || !b.found) return kEndWidth * kEndRows;
    int different = 0;
    for (size_t i = 0; i < a.mask.size(); ++i) different += a.mask[i] != b.mask[i] ? 1 : 0;
    return different;
}

bool homeTitleShown(const Screenshot& shot) {
    int bright = 0;
    for (int y = 440; y < 470; ++y)
        for (int x = 470; x < 565; ++x) bright += shot.at(x, y).r + shot.at(x, y).g + shot.at(x, y).b > 600 ? 1 : 0;
    return bright > 300;
}


class PlayAgainTest : public GameSession {};

TEST_F(PlayAgainTest, AfterGameOverEnterGivesAFreshHomeScreenAndASecondEnterANewJump) {
    auto game = start();
    bool ok = false;
    Screenshot shot = lookUntil(homeTitleShown, 90, &ok);
    ASSERT_TRUE(ok) << game->output();
    press("F2", 0);
    const auto statsShown = [](const Screenshot& s) { return statisticsLineEnd(s).found; };
    shot = lookUntil(statsShown, 20, &ok);
    ASSERT_TRUE(ok) << "statistics line pixels: " << hudLine(shot, kStatsRow, 0, kStatsRight).pixels;
    const LineEnd seventyOne = statisticsLineEnd(shot);

    press("Return", 0);
    shot = lookUntil([&](const Screenshot& s) { return !homeTitleShown(s) && differences(statisticsLineEnd(s), seventyOne) > 12; },
                     30, &ok);
    ASSERT_TRUE(ok) << "the count never changed after Enter";
    const LineEnd seventyTwo = statisticsLineEnd(shot);
    ASSERT_GT(differences(seventyOne, seventyTwo), 12) << "\"71\" and \"72\" must be told apart";

    // Left alone, the obstacles end the jump.
    shot = lookUntil(gameOverShown, 200, &ok);
    ASSERT_TRUE(ok) << "game-over pixels: " << gameOverPixels(shot);
    EXPECT_LT(differences(statisticsLineEnd(shot), seventyTwo), 8) << "the astronaut is still drawn";

    // Enter once the image has been up for more than a second: the home
    // screen of a new round, its count that of the first home screen.
    pause(1.5);
    press("Return", 0);
    const auto freshHome = [&](const Screenshot& s) {
        return homeTitleShown(s) && !gameOverShown(s) && differences(statisticsLineEnd(s), seventyOne) < 8;
    };
    shot = lookUntil(freshHome, 90, &ok);
    EXPECT_TRUE(ok) << "home title " << homeTitleShown(shot) << ", game over " << gameOverShown(shot)
                    << ", count end differs from 71 by " << differences(statisticsLineEnd(shot), seventyOne) << "\n"
                    << game->output();
    EXPECT_EQ(game->output().find("Enter width", 30), std::string::npos) << "no questions again";

    press("Return", 0);
    shot = lookUntil([&](const Screenshot& s) { return !homeTitleShown(s) && differences(statisticsLineEnd(s), seventyTwo) < 8; },
                     30, &ok);
    EXPECT_TRUE(ok) << "count end differs from 72 by " << differences(statisticsLineEnd(shot), seventyTwo);
    EXPECT_FALSE(gameOverShown(shot));

    EXPECT_TRUE(game->running());
    press("Escape", 0);
    EXPECT_EQ(game->waitForExit(30), 0) << game->output();
}

}  // namespace
}  // namespace quorvel::testing
