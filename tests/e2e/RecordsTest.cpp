// The records as a player meets them, with the real binary and a data folder
// of the test's own: two demo jumps leave two results and a best jump whose
// replay ends with its own summary line; --records lists them; damaged files
// are moved aside and named; and two processes saving results over and
// over, killed at random moments, always leave whole files that keep every
// result whose save had finished.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "GameSession.h"
#include "app/data/GhostTrack.h"
#include "app/data/RecordsFile.h"
#include "app/data/RecordsTable.h"
#include "app/data/ReplayFile.h"
#include "support/SaverProcess.h"

namespace quorvel::testing {
namespace {

namespace fs = std::filesystem;

struct Finished {
    int status = -1;
    std::string output;  // standard output and standard error
};

Finished runShell(const std::string& command) {
    Finished done;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return done;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) done.output.append(buffer, n);
    const int status = pclose(pipe);
    done.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return done;
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string lineStarting(const std::string& output, const std::string& prefix) {
    std::istringstream in(output);
    std::string found;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) found = line;
    return found;
}

std::vector<fs::path> setAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
    return found;
}

class RecordsTest : public ::testing::Test {
protected:
    // The game in the asset folder with the test's data folder.
    Finished game(const std::string& arguments, const std::string& displayName = "") {
        const std::string display = displayName.empty() ? "env -u DISPLAY" : "env DISPLAY=" + displayName;
        return runShell("cd " + quoted(sourceDirectory()) + " && " + display + " SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" +
                        quoted(data.path()) + " " + quoted(gameBinary()) + " " + arguments + " </dev/null");
    }
    fs::path folder() const { return data.path() / "quorvel"; }

    ScratchDirectory data;
};

TEST_F(RecordsTest, TwoDemoJumpsLeaveTwoResultsAndABestJumpThatReplaysToItsOwnSummary) {
    VirtualDisplay display;
    ASSERT_TRUE(display.ready());
    for (int run = 0; run < 2; ++run) {
        const Finished demo = game("--demo --windowed --width 320 --height 240", display.name());
        ASSERT_EQ(demo.status, 0) << demo.output;
        EXPECT_NE(lineStarting(demo.output, "summary: won,"), "") << demo.output;
    }
    app::RecordsError error;
    const auto results = app::parseRecords(readFile(folder() / "records.txt"), error);
    ASSERT_TRUE(results) << error.line << ": " << error.reason;
    ASSERT_EQ(results->size(), 2u);
    for (const app::JumpResult& r : *results) {
        EXPECT_EQ(r.jumper, app::Jumper::Autopilot);
        EXPECT_EQ(r.outcome, app::Outcome::Won);
        EXPECT_EQ(r.score, app::jumpScore(r.outcome, r.landingAltitudeFeet, r.collisions));
    }

    // best.rec says what its replay ends with; the replay, racing the ghost
    // of that very jump, says it again and keeps no result of its own.
    const std::string best = readFile(folder() / "best.rec");
    const std::string expected = lineStarting(best, "# summary: ").substr(2);
    ASSERT_NE(expected, "") << best.substr(0, 400);
    const auto track = app::parseTrack(readFile(folder() / "best.track"), error);
    ASSERT_TRUE(track) << error.line << ": " << error.reason;
    const Finished replay = game("--replay " + quoted(folder() / "best.rec") + " --timedemo", display.name());
    ASSERT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(lineStarting(replay.output, "summary: "), expected) << replay.output;
    EXPECT_EQ(app::parseRecords(readFile(folder() / "records.txt"), error)->size(), 2u);

    const Finished table = game("--records");
    ASSERT_EQ(table.status, 0) << table.output;
    std::istringstream lines(table.output);
    int autopilotLines = 0;
    for (std::string line; std::getline(lines, line);)
        autopilotLines += line.find("autopilot *") != std::string::npos && line.find("won") != std::string::npos;
    EXPECT_EQ(autopilotLines, 2) << table.output;
    EXPECT_NE(table.output.find((folder() / "records.txt").string()), std::string::npos) << table.output;
}

TEST_F(RecordsTest, DamagedFilesAreMovedAsideAndNamedInOneLineEach) {
    data.write("quorvel/records.txt", "quorvel-records 1\n2026-12-14T18:02:06Z\tplayer\twon\n");
    const Finished table = game("--records");
    EXPECT_EQ(table.status, 0) << table.output;
    std::vector<fs::path> moved = setAside(folder());
    ASSERT_EQ(moved.size(), 1u) << table.output;
    EXPECT_NE(table.output.find("quorvel: " + (folder() / "records.txt").string() + " line 2: "), std::string::npos)
        << table.output;
    EXPECT_NE(table.output.find("moved it aside to " + moved[0].string()), std::string::npos) << table.output;
    EXPECT_NE(table.output.find("No finished jumps are kept yet."), std::string::npos) << table.output;
    EXPECT_EQ(readFile(moved[0]), "quorvel-records 1\n2026-12-14T18:02:06Z\tplayer\twon\n") << "kept as it was";
    fs::remove(moved[0]);

    // A damaged best jump is refused as the game starts, and the game plays on.
    data.write("quorvel/best.rec", "quorvel-replay 1\nsize 320 240\nframe 0.05 160 120 0\n");
    data.write("quorvel/best.track", "quorvel-track 1\n");
    const fs::path shortJump = data.write("short.rec", "quorvel-replay 1\nsize 320 240\nframe 0.05 160 120 0\n"
                                                       "frame 0.05 160 120 0\nend 2\n");
    VirtualDisplay display;
    ASSERT_TRUE(display.ready());
    const Finished replay = game("--replay " + quoted(shortJump) + " --timedemo", display.name());
    EXPECT_EQ(replay.status, 0) << replay.output;
    moved = setAside(folder());
    ASSERT_EQ(moved.size(), 1u) << replay.output;
    EXPECT_NE(replay.output.find("quorvel: " + (folder() / "best.rec").string() + " line "), std::string::npos)
        << replay.output;
    EXPECT_NE(replay.output.find("moved it aside to " + moved[0].string() + "; the ghost is off"), std::string::npos)
        << replay.output;
    EXPECT_NE(lineStarting(replay.output, "summary: "), "") << replay.output;
}

// Two games finishing jumps into one data folder over and over, killed at
// random moments: each file is always whole, and every result whose save
// had finished is in the table.
TEST_F(RecordsTest, TwoGamesSavingKilledAtRandomMomentsLeaveWholeFilesAndEveryFinishedResult) {
    fs::create_directories(folder());
    std::mt19937 random(12345);
    // The savers need a few tenths of a second to start (loading the game's
    // libraries); from then on each saves every few milliseconds.
    std::uniform_int_distribution<int> milliseconds(300, 900);
    int kills = 0, withRecords = 0;
    std::size_t finished = 0;
    for (int round = 0; round < 105; ++round) {
        std::unique_ptr<SaverProcess> savers[2];
        for (int index = 0; index < 2; ++index)
            savers[index] = std::make_unique<SaverProcess>(QUORVEL_RECORDS_SAVER,
                                                           std::vector<std::string>{folder().string(), std::to_string(index)});
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds(random)));
        // The finished saves of this round, each line as often as it was saved.
        std::map<std::string, int> saved;
        for (auto& saver : savers) {
            ASSERT_TRUE(saver->kill()) << "a saver ended by itself:\n" << (saver->lines().empty() ? "" : saver->lines().back());
            ++kills;
            for (const std::string& line : saver->lines())
                if (line.rfind("saved ", 0) == 0) ++saved[line.substr(6)];
        }

        // Whatever moment they died at, each file is an old one or a new one,
        // whole, every line of it readable.
        app::RecordsError error;
        const fs::path records = folder() / "records.txt";
        if (fs::exists(records)) {
            ++withRecords;
            const auto results = app::parseRecords(readFile(records), error);
            ASSERT_TRUE(results) << "round " << round << ": line " << error.line << ": " << error.reason;
            std::map<std::string, int> kept;
            for (const app::JumpResult& result : *results) ++kept[app::resultLine(result)];
            std::size_t savedThisRound = 0;
            for (const auto& [line, times] : saved) {
                savedThisRound += times;
                EXPECT_GE(kept[line], times) << "round " << round << ": a finished save is lost: " << line;
            }
            ASSERT_LT(savedThisRound, app::kKeptResults) << "more than the table keeps in one round";
            finished += savedThisRound;
        } else {
            ASSERT_TRUE(saved.empty()) << "round " << round << ": results were saved, there is no table";
        }
        if (fs::exists(folder() / "best.track")) {
            ASSERT_TRUE(app::parseTrack(readFile(folder() / "best.track"), error))
                << "round " << round << ": best.track line " << error.line << ": " << error.reason;
        }
        if (fs::exists(folder() / "best.rec")) {
            std::istringstream rec(readFile(folder() / "best.rec"));
            app::ReplayError replayError;
            ASSERT_TRUE(app::readRecording(rec, replayError))
                << "round " << round << ": best.rec line " << replayError.line << ": " << replayError.reason;
        }
        ASSERT_TRUE(setAside(folder()).empty()) << "nothing was ever found damaged";
    }
    std::printf("%d kills in 105 rounds, a table after %d, %zu results whose save had finished, none lost\n", kills,
                withRecords, finished);
    EXPECT_GE(kills, 200);
    EXPECT_GT(withRecords, 95) << "the savers got to save before nearly every kill";
    EXPECT_GT(finished, 200u) << "results piled up across the kills";
}

// The long check of two games on one data folder, run by hand (it takes
// about a minute a round): two demos started at the same moment, round
// after round, each into a fresh folder; every result is kept, the best
// files are the better jump's, and nothing else is left in the folder.
//     quorvel_e2e_tests --gtest_also_run_disabled_tests --gtest_filter='*TwoDemosFinishingTogether*'
// QUORVEL_TWO_GAMES_ROUNDS sets the rounds (20 without it).
TEST_F(RecordsTest, DISABLED_TwoDemosFinishingTogetherRoundAfterRound) {
    const char* asked = std::getenv("QUORVEL_TWO_GAMES_ROUNDS");
    const int rounds = asked ? std::atoi(asked) : 20;
    VirtualDisplay display;
    ASSERT_TRUE(display.ready());
    int kept = 0;
    for (int round = 0; round < rounds; ++round) {
        fs::remove_all(folder());
        const std::string demo = "env DISPLAY=" + display.name() + " SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" +
                                 quoted(data.path()) + " " + quoted(gameBinary()) +
                                 " --demo --windowed --width 320 --height 240 </dev/null";
        const Finished both = runShell("cd " + quoted(sourceDirectory()) + " && (" + demo + " > " +
                                       quoted(data.path() / "first.txt") + " 2>&1 & " + demo + " > " +
                                       quoted(data.path() / "second.txt") + " 2>&1 & wait)");
        ASSERT_EQ(both.status, 0) << both.output;
        for (const char* output : {"first.txt", "second.txt"})
            ASSERT_NE(lineStarting(readFile(data.path() / output), "summary: won,"), "")
                << "round " << round << ": " << readFile(data.path() / output);

        app::RecordsError error;
        const auto results = app::parseRecords(readFile(folder() / "records.txt"), error);
        ASSERT_TRUE(results) << "round " << round << ": " << error.line << ": " << error.reason;
        EXPECT_EQ(results->size(), 2u) << "round " << round << ":\n" << readFile(folder() / "records.txt");
        const std::string best = app::resultLine((*results)[app::rankingOrder(*results).front()]);
        const auto track = app::parseTrack(readFile(folder() / "best.track"), error);
        ASSERT_TRUE(track) << "round " << round << ": " << error.reason;
        EXPECT_EQ(track->resultLine, best) << "round " << round;
        std::string jump = best;
        std::replace(jump.begin(), jump.end(), '\t', ' ');
        EXPECT_NE(readFile(folder() / "best.rec").find("# the best jump in records.txt: " + jump + "\n"),
                  std::string::npos)
            << "round " << round;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"best.rec", "best.track", "records.txt"})) << "round " << round;
        kept += static_cast<int>(results->size());
        std::printf("round %d: %s | %s\n", round + 1, app::resultLine((*results)[0]).c_str(),
                    results->size() > 1 ? app::resultLine((*results)[1]).c_str() : "-");
        std::fflush(stdout);
    }
    std::printf("%d rounds of two demos at once: %d results kept of %d\n", rounds, kept, 2 * rounds);
}

}  // namespace
}  // namespace quorvel::testing
