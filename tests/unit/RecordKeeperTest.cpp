// The record keeper over whole jumps, without GL: passes of game state and
// the frames a FrameInputBackend would hand it. A finished jump becomes a
// line of records.txt; a new best is written as best.rec (a recording that
// ends with the jump's end frame) and best.track once that frame is in, and
// is the next round's ghost; a replay keeps nothing; damaged and unwritable
// files cost the saving, never the results of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "app/data/RecordsFile.h"
#include "app/data/RecordsTable.h"
#include "app/data/ReplayFile.h"
#include "app/frame/RecordKeeper.h"
#include "scene/Astronaut.h"
#include "platform/SaveLock.h"
#include "app/state/GameState.h"
#include "support/Fixtures.h"

namespace quorvel::app {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::ScratchDirectory;

// The error stream as text.
class ErrorLines {
public:
    ErrorLines() : file_(std::tmpfile()) {}
    ~ErrorLines() { std::fclose(file_); }
    std::FILE* stream() { return file_; }
    // Returns everything printed so far, from the start at each call. The flush is needed before a
    // stream turns from writing to reading. Reading on to the end leaves the position there, so a
    // keeper can print more afterwards and a later call returns old and new lines.
    std::string text() {
        std::fflush(file_);
        std::rewind(file_);
        std::string all;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, file_)) all += buffer;
        return all;
    }

private:
    std::FILE* file_;
};

// Google Test builds a new fixture for each test, so state, scratch folder and error stream start
// fresh. The keepers are locals of the test bodies, so they are gone before err closes the stream
// they were given.
class RecordKeeperTest : public ::testing::Test {
protected:
    // lateralOffset is static and outlives the fixture; the 40 that jump() leaves in it would
    // carry over into the next test.
    void TearDown() override { scene::Astronaut::lateralOffset = 0; }

    // One pass: the state after its rules, then the frame the swap hands on.
    void pass(RecordKeeper& keeper, double dt) {
        // The keeper gets the state a pass left first and the frame second. Because of this order
        // jump() can stop between the two calls.
        keeper.passFinished(state, dt);
        platform::FrameInput frame;
        frame.dt = dt;
        frame.mouseX = 320, frame.mouseY = 240;
        keeper.frameFinished(frame);
    }

    // A round: two home passes, Enter, then falling passes down to the end.
    void jump(RecordKeeper& keeper, float landingFeet, int collisions, bool won) {
        // A new GameState drops won, gameOver and the pause of the round before. Then come five
        // full passes, two at home, one with Enter, one falling and one paused, and half of a
        // sixth.
        state = GameState();
        state.windowWidth = 640, state.windowHeight = 480;
        state.altitudeFeet = 128100;
        pass(keeper, 0.5);
        pass(keeper, 0.1);
        state.homeScreen = false;  // Enter was read in this pass
        pass(keeper, 0.1);
        scene::Astronaut::lateralOffset = 40;
        state.altitudeFeet = 60000;
        pass(keeper, 0.25);
        state.options.paused = true;  // paused time is not fall time
        pass(keeper, 7.0);
        state.options.paused = false;
        state.altitudeFeet = landingFeet;
        state.collisionCount = collisions;
        (won ? state.won : state.gameOver) = true;
        // Half a pass: the jump is over, but its last frame is not in yet. endFrame() delivers it,
        // and a test may look at the folder in between. Of the steps 0.1, 0.25, 7.0 and 0.5 from
        // the Enter pass on, only 0.25 and 0.5 count as fall time, 0.75 s.
        keeper.passFinished(state, 0.5);
    }
    // During a jump, at the altitude (ft).
    void fallingAt(float feet) {
        // Keeps progress and altitude in agreement, whichever a look-up goes by: 60000 ft gives
        // (128100 - 60000) / 475, about 143.4. This records nothing; it prepares the state
        // ghostPoint() is asked about.
        state = GameState();
        state.homeScreen = false;
        state.startAltitudeFeet = 128100;
        state.earthProgress = (128100 - feet) / 475.0f;
        state.altitudeFeet = feet;  // as the altitude rules leave it
    }
    void endFrame(RecordKeeper& keeper) {
        // The other half of jump()'s last pass, with the same 0.5 s step. A test that reads
        // best.rec or best.track of that jump must call this first.
        platform::FrameInput frame;
        frame.dt = 0.5;
        keeper.frameFinished(frame);
    }

    GameState state;
    ScratchDirectory scratch;
    ErrorLines err;
    fs::path folder() const { return scratch.path() / "data" / "quorvel"; }
};

TEST_F(RecordKeeperTest, ANewBestIsKeptWithItsInputAndTrackAndRacesTheNextRound) {
    RecordKeeper keeper(Jumper::Player, true, true, err.stream());
    keeper.open(folder());
    jump(keeper, 1500, 1, true);

    ASSERT_TRUE(keeper.standing());
    EXPECT_EQ(keeper.standing()->score, 900);
    EXPECT_EQ(keeper.standing()->rank, 1);
    EXPECT_FALSE(keeper.standing()->newBest) << "a first jump beats no best; it is still the one kept";
    RecordsError error;
    const auto results = parseRecords(readFile(folder() / "records.txt"), error);
    ASSERT_TRUE(results) << error.reason;
    ASSERT_EQ(results->size(), 1u);
    EXPECT_EQ((*results)[0].outcome, Outcome::Won);
    EXPECT_DOUBLE_EQ((*results)[0].fallSeconds, 0.25 + 0.5) << "from the pass after Enter, pause left out";
    EXPECT_FALSE(fs::exists(folder() / "best.rec")) << "not before its end frame is in";

    endFrame(keeper);
    std::istringstream rec(readFile(folder() / "best.rec"));
    ReplayError replayError;
    const auto recording = readRecording(rec, replayError);
    ASSERT_TRUE(recording) << replayError.line << ": " << replayError.reason;
    EXPECT_EQ(recording->frames.size(), 6u) << "every pass of the round, the end pass's frame last";
    EXPECT_EQ(recording->width, 640);
    EXPECT_NE(readFile(folder() / "best.rec").find("# summary: won, altitude 1500.0 ft, 1 collisions, 6 frames"),
              std::string::npos);
    const auto track = parseTrack(readFile(folder() / "best.track"), error);
    ASSERT_TRUE(track) << error.reason;
    EXPECT_EQ(track->resultLine, resultLine((*results)[0]));
    // Shorter than the 6 recorded frames because the two home passes give no points. Left are
    // Enter at 128100 ft, falling at 60000, paused at 60000 and the end at 1500.
    ASSERT_EQ(track->points.size(), 4u) << "from the pass that left the home screen to the end";
    EXPECT_EQ(track->points[1].lateralOffset, 40);

    // The next round races it; the play-again pass's frame is not the round's.
    keeper.roundStarted();
    // At 60000 ft the look-up passes over the track's point at 128100 and stops at the first one
    // at 60000, whose offset is 40.
    fallingAt(60000);
    ASSERT_TRUE(keeper.ghostPoint(state));
    EXPECT_EQ(keeper.ghostPoint(state)->lateralOffset, 40);
    platform::FrameInput playAgain;
    playAgain.keys[294] = platform::KeyState::Tapped;
    keeper.frameFinished(playAgain);
    jump(keeper, 5000, 0, true);
    endFrame(keeper);
    EXPECT_EQ(keeper.standing()->rank, 2);
    EXPECT_FALSE(keeper.standing()->newBest);
    EXPECT_EQ(parseRecords(readFile(folder() / "records.txt"), error)->size(), 2u);
    EXPECT_EQ(parseTrack(readFile(folder() / "best.track"), error)->resultLine, track->resultLine)
        << "a jump that is not a new best leaves the best jump alone";
    EXPECT_EQ(err.text(), "");

    // A new run reads the table and the ghost back.
    fallingAt(60000);
    RecordKeeper later(Jumper::Player, true, true, err.stream());
    later.open(folder());
    EXPECT_EQ(later.results().size(), 2u);
    EXPECT_TRUE(later.ghostPoint(state));
    RecordKeeper hidden(Jumper::Player, true, false, err.stream());
    hidden.open(folder());
    EXPECT_FALSE(hidden.ghostPoint(state)) << "--no-ghost";
    // The call does more than return the text: it switches the ghost on, so the checks before and
    // after it cannot change places.
    EXPECT_EQ(hidden.ghostOptionLine(true, 0.1), "Ghost: On");
    EXPECT_TRUE(hidden.ghostPoint(state)) << "G shows it";
}

// The end screen praises only a jump that beat the best kept before it, and
// the best files follow the table's first place all the same.
TEST_F(RecordKeeperTest, NewBestIsSaidOnlyWhenTheKeptBestIsBeaten) {
    RecordKeeper keeper(Jumper::Player, true, true, err.stream());
    keeper.open(folder());
    // One keeper runs through all rows, so each is judged against those above it and their order
    // matters. The first has nothing to beat, the crash does not displace the 5000 ft landing,
    // 3000 beats 5000, and a second 3000 only equals it.
    const struct {
        const char* what;
        float landingFeet;
        bool won, newBest;
    } rounds[] = {
        {"the first jump", 5000, true, false},
        {"a crash after it", 60000, false, false},
        {"a better landing", 3000, true, true},
        {"the same landing again", 3000, true, false},
    };
    for (const auto& r : rounds) {
        keeper.roundStarted();
        jump(keeper, r.landingFeet, 0, r.won);
        endFrame(keeper);
        ASSERT_TRUE(keeper.standing()) << r.what;
        EXPECT_EQ(keeper.standing()->newBest, r.newBest) << r.what;
    }
    RecordsError error;
    const auto track = parseTrack(readFile(folder() / "best.track"), error);
    ASSERT_TRUE(track) << error.reason;
    EXPECT_NE(track->resultLine.find("3000.0"), std::string::npos) << track->resultLine;
    EXPECT_EQ(err.text(), "");
}

TEST_F(RecordKeeperTest, AReplayKeepsNoResultAndWritesNothing) {
    // The false says that results are not kept. The round still runs to its end as elsewhere, so
    // neither open() nor a finished jump may create the folder.
    RecordKeeper keeper(Jumper::Player, false, true, err.stream());
    keeper.open(folder());
    jump(keeper, 1500, 0, true);
    endFrame(keeper);
    EXPECT_FALSE(keeper.standing());
    EXPECT_TRUE(keeper.results().empty());
    EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(RecordKeeperTest, AnUnwritableFolderCostsOneLineAndKeepsThisRunsResults) {
    // With a plain file named data in the way, data/quorvel cannot be created by any user; taking
    // away write permission would not stop root.
    scratch.write("data", "a file where the folder should be");
    RecordKeeper keeper(Jumper::Autopilot, true, true, err.stream());
    keeper.open(folder());
    jump(keeper, 1500, 0, false);
    endFrame(keeper);
    keeper.roundStarted();
    jump(keeper, 1500, 0, true);
    endFrame(keeper);
    EXPECT_EQ(keeper.results().size(), 2u);
    EXPECT_EQ(keeper.standing()->rank, 1);
    EXPECT_EQ(keeper.standing()->kept, 2);
    const std::string lines = err.text();
    // Two jumps ended and neither could be saved, yet there is one newline: the keeper complains
    // once, not once per jump.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_NE(lines.find("results are kept for this run only"), std::string::npos) << lines;
    EXPECT_EQ(readFile(scratch.path() / "data"), "a file where the folder should be");
}

TEST_F(RecordKeeperTest, DamagedFilesAreMovedAsideAndNamedAndTheGhostIsOff) {
    // The table is bad at its second line, the recording has no end line and the track stops after
    // its header. Three bad files, but only the first two are moved.
    scratch.write("data/quorvel/records.txt", "quorvel-records 1\nnot a result\n");
    scratch.write("data/quorvel/best.rec", "quorvel-replay 1\nsize 640 480\nframe 0.1 0 0 0\n");  // no end line
    scratch.write("data/quorvel/best.track", "quorvel-track 1\n");
    RecordKeeper keeper(Jumper::Player, true, true, err.stream());
    keeper.open(folder());
    const std::string lines = err.text();
    // What follows .damaged- in the new names is left open, so the test scans the folder for them.
    // The part before it gives back the original path for the message check.
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(folder()))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 2u) << lines;
    for (const fs::path& moved : aside) {
        const std::string original = moved.string().substr(0, moved.string().find(".damaged-"));
        EXPECT_NE(lines.find("quorvel: " + original + " line "), std::string::npos) << lines;
        EXPECT_NE(lines.find("moved it aside to " + moved.string()), std::string::npos) << lines;
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;
    EXPECT_TRUE(fs::exists(folder() / "best.track")) << "never read once best.rec was refused";
    fallingAt(60000);
    EXPECT_FALSE(keeper.ghostPoint(state));

    jump(keeper, 1500, 0, true);  // a new table is started
    endFrame(keeper);
    RecordsError error;
    EXPECT_EQ(parseRecords(readFile(folder() / "records.txt"), error)->size(), 1u);
}

// Two games sharing one data folder, both started before either finished:
// each result is added to the table as the other left it, and the best
// files belong to the better jump whichever ends last.
TEST_F(RecordKeeperTest, TwoGamesFinishingTogetherKeepBothResultsAndTheBestFilesAreTheBetterOnes) {
    // Emptying the folder lets the second order start without a table too. With false the 5000 ft
    // jump ends first and the 1500 ft one second; with true it is the other way round.
    for (bool betterEndsFirst : {false, true}) {
        fs::remove_all(folder());
        RecordKeeper first(Jumper::Player, true, true, err.stream());
        RecordKeeper second(Jumper::Autopilot, true, true, err.stream());
        // Both open before either jump ends, so each starts with no results in memory. A second
        // save written from memory alone would lose the first one's result.
        first.open(folder());
        second.open(folder());
        const float better = 1500, worse = 5000;  // landing altitudes (ft)
        jump(first, betterEndsFirst ? better : worse, 0, true);
        jump(second, betterEndsFirst ? worse : better, 0, true);
        EXPECT_EQ(second.results().size(), 2u) << "the second save sees the first one's result";
        EXPECT_EQ(second.standing()->rank, betterEndsFirst ? 2 : 1);
        endFrame(first);
        endFrame(second);

        RecordsError error;
        const auto results = parseRecords(readFile(folder() / "records.txt"), error);
        ASSERT_TRUE(results) << error.reason;
        ASSERT_EQ(results->size(), 2u) << betterEndsFirst;
        // The table is not sorted by rank. rankingOrder gives indices into it, best first, so the
        // front index has to be looked up in the results.
        const JumpResult& top = (*results)[rankingOrder(*results).front()];
        EXPECT_FLOAT_EQ(top.landingAltitudeFeet, better);
        const std::string best = resultLine(top);
        EXPECT_EQ(parseTrack(readFile(folder() / "best.track"), error)->resultLine, best) << betterEndsFirst;
        std::string jumpLine = best;
        // best.rec names its jump in a comment line that has spaces where the table has tabs, so
        // the tabs are replaced before comparing.
        std::replace(jumpLine.begin(), jumpLine.end(), '\t', ' ');
        EXPECT_NE(readFile(folder() / "best.rec").find("# the best jump in records.txt: " + jumpLine), std::string::npos);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"best.rec", "best.track", "records.txt"})) << "no lock, no temporary";
    }
    EXPECT_EQ(err.text(), "");
}

TEST_F(RecordKeeperTest, ATableDamagedWhileTheGameRanIsMovedAsideAndWrittenFromWhatTheGameRead) {
    scratch.write("data/quorvel/records.txt", "quorvel-records 1\n2026-12-14T18:02:06Z\tplayer\tground\t-\t0\t1.500\t0\n");
    RecordKeeper keeper(Jumper::Player, true, true, err.stream());
    keeper.open(folder());
    // Written after open(), so the keeper holds one good result while the file is now garbage. The
    // save reads the file again, finds the damage and falls back on memory: 1 result from the
    // start and this jump make 2.
    scratch.write("data/quorvel/records.txt", "garbage an editor left\n");
    // No endFrame() is needed here: the table is written as soon as the end pass is in, and only
    // the best files wait for the frame.
    jump(keeper, 1500, 0, true);
    const std::string lines = err.text();
    EXPECT_NE(lines.find("records.txt line 1: the first line is not"), std::string::npos) << lines;
    EXPECT_NE(lines.find("moved it aside to "), std::string::npos) << lines;
    RecordsError error;
    EXPECT_EQ(parseRecords(readFile(folder() / "records.txt"), error)->size(), 2u) << "the result read at start and this one";
}

TEST_F(RecordKeeperTest, ALockAnotherGameKeepsCostsOneLineAndTheResultIsKeptForTheRun) {
    RecordKeeper keeper(Jumper::Player, true, true, err.stream());
    keeper.open(folder());
    {
        // Held in this same process, yet the keeper cannot take it as well, so one test can play
        // both games. The jump waits out the 1000 ms named in the message, which makes this test
        // slow.
        const platform::SaveLock other(folder());
        ASSERT_TRUE(other.held());
        jump(keeper, 1500, 0, true);
    }
    // The lock is free again from here, but after the failed save the keeper stays with memory:
    // the second jump adds neither a file nor another line.
    endFrame(keeper);
    keeper.roundStarted();
    jump(keeper, 2000, 0, true);
    endFrame(keeper);
    EXPECT_EQ(keeper.results().size(), 2u);
    const std::string lines = err.text();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_NE(lines.find("cannot lock " + folder().string() + ": another game kept it for 1000 ms; results are kept "
                         "for this run only"),
              std::string::npos)
        << lines;
    EXPECT_FALSE(fs::exists(folder() / "records.txt")) << "never written blind";
}

}  // namespace
}  // namespace quorvel::app
