// The score a finished jump earns and the order of the table of best jumps:
// the landing rule with its rounding and its floor at 0, game overs, and
// every tie-break of the ranking.
#include <gtest/gtest.h>

#include "app/data/JumpResult.h"
#include "app/data/RecordsTable.h"

namespace quorvel::app {
namespace {

TEST(JumpScore, FollowsTheLandingRuleAndNeverGoesBelowZero) {
    struct Case {
        const char* what;
        Outcome outcome;
        float altitudeFeet;
        int collisions;
        int score;
    };
    const Case cases[] = {
        {"the band's floor, clean", Outcome::Won, 1500, 0, 1000},
        {"the band's top", Outcome::Won, 10000, 0, 0},
        {"the autopilot's landing", Outcome::Won, 8214.7f, 0, 210},
        {"half a point rounds away from zero", Outcome::Won, 1504.25f, 0, 1000},
        {"just under half a point rounds down", Outcome::Won, 1504.3f, 0, 999},
        {"each collision costs 100", Outcome::Won, 1500, 3, 700},
        {"negative before clamping", Outcome::Won, 9000, 2, 0},
        {"exactly cancelled", Outcome::Won, 9150, 1, 0},
        {"game over by collisions", Outcome::Collisions, 5000, 5, 0},
        {"game over by the flat spin", Outcome::FlatSpin, 60000, 0, 0},
        {"game over on the ground", Outcome::Ground, 1500, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(jumpScore(c.outcome, c.altitudeFeet, c.collisions), c.score) << c.what;
}

JumpResult result(int score, double fallSeconds, std::int64_t date, Outcome outcome = Outcome::Won) {
    JumpResult r;
    r.score = score;
    r.fallSeconds = fallSeconds;
    r.dateUtc = date;
    r.outcome = outcome;
    return r;
}

TEST(JumpRanking, HigherScoreThenShorterFallThenEarlierDateThenTheOlderLine) {
    const std::vector<JumpResult> table = {
        result(0, 30, 100, Outcome::Ground),  // 0: game over, short fall
        result(500, 90, 200),                 // 1
        result(900, 120, 300),                // 2: best score
        result(500, 80, 400),                 // 3: same score as 1, shorter fall
        result(500, 80, 350),                 // 4: same as 3, earlier
        result(500, 80, 350),                 // 5: the same in every key as 4, later in the file
        result(0, 20, 500),                   // 6: a clamped win ties with game overs on score
    };
    const std::vector<std::size_t> expected = {2, 4, 5, 3, 1, 6, 0};
    EXPECT_EQ(rankingOrder(table), expected);
    for (std::size_t place = 0; place < expected.size(); ++place)
        EXPECT_EQ(rankOf(table, expected[place]), static_cast<int>(place) + 1) << "result " << expected[place];
}

TEST(JumpRanking, TheStandingSaysRankAndTheBestSoFar) {
    std::vector<JumpResult> table = {result(700, 100, 1), result(650, 90, 2)};
    table[0].jumper = Jumper::Autopilot;
    Standing second = standingOf(table, 1);
    EXPECT_EQ(second.rank, 2);
    EXPECT_EQ(second.kept, 2);
    EXPECT_EQ(second.bestScore, 700);
    EXPECT_EQ(second.bestJumper, Jumper::Autopilot);
    EXPECT_FALSE(second.newBest);
    EXPECT_EQ(endScreenLines(second),
              (std::vector<std::string>{"Score 650", "Rank 2 of 2", "Best so far 700 (autopilot)"}));

    table.push_back(result(800, 99, 4));
    const Standing best = standingOf(table, 2);
    EXPECT_TRUE(best.newBest);
    EXPECT_EQ(best.bestJumper, Jumper::Player);
    EXPECT_EQ(endScreenLines(best),
              (std::vector<std::string>{"Score 800", "Rank 1 of 3", "Best so far 800 (player)", "New best!"}));
}

// "New best!" praises a jump that beat the best score there was: a first
// jump has nothing to beat, a 0 beats nothing, and a tie does not beat even
// when its shorter fall ranks it first.
TEST(JumpRanking, NewBestOnlyWhenABestScoreThereWasIsBeaten) {
    const struct {
        const char* what;
        std::vector<JumpResult> before;
        JumpResult latest;
        int rank;
        bool newBest;
    } cases[] = {
        {"a first jump that landed", {}, result(700, 100, 5), 1, false},
        {"a first jump that crashed", {}, result(0, 100, 5, Outcome::Collisions), 1, false},
        {"a 0 after other 0s, with the shortest fall", {result(0, 90, 1, Outcome::Ground)},
         result(0, 20, 5, Outcome::FlatSpin), 1, false},
        {"a tie with the best, on a shorter fall", {result(700, 100, 1), result(300, 50, 2)}, result(700, 80, 5), 1,
         false},
        {"a tie with the best, every key but the date", {result(700, 100, 1)}, result(700, 100, 5), 2, false},
        {"beating the best", {result(700, 100, 1), result(300, 50, 2)}, result(701, 200, 5), 1, true},
        {"beating a best of 0", {result(0, 60, 1, Outcome::Ground)}, result(12, 200, 5), 1, true},
        {"below the best", {result(700, 100, 1)}, result(699, 10, 5), 2, false},
    };
    for (const auto& c : cases) {
        std::vector<JumpResult> table = c.before;
        table.push_back(c.latest);
        const Standing standing = standingOf(table, table.size() - 1);
        EXPECT_EQ(standing.rank, c.rank) << c.what;
        EXPECT_EQ(standing.newBest, c.newBest) << c.what;
        EXPECT_EQ(endScreenLines(standing).back() == "New best!", c.newBest) << c.what;
    }
}

TEST(JumpRanking, TheTableListsTheTenBestAndMarksTheAutopilots) {
    EXPECT_EQ(bestJumpsTable({}), "No finished jumps are kept yet.\n");
    std::vector<JumpResult> table;
    for (int i = 0; i < 12; ++i) table.push_back(result(100 + i, 60, 1000 + i));
    table[11].jumper = Jumper::Autopilot;
    table[11].landingAltitudeFeet = 8214.7f;
    const std::string text = bestJumpsTable(table);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    ASSERT_EQ(lines.size(), 1u + 10u + 1u) << text;  // heading, ten jumps, the mark's key
    EXPECT_NE(lines[1].find("  111  won"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("8215 ft"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("autopilot *"), std::string::npos) << lines[1];
    EXPECT_NE(lines[10].find("  102  "), std::string::npos) << "the two lowest are left out: " << lines[10];
    EXPECT_NE(lines[2].find("player"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::app
