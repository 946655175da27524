// Play again: when Enter on an end screen counts, and what a new round keeps
// of the record (only the window size and the display options).
#include <gtest/gtest.h>

#include "app/frame/AltitudeRules.h"
#include "app/state/GameState.h"
#include "app/frame/Round.h"
#include "support/HandedInput.h"

namespace quorvel::app {
namespace {

class PlayAgainTest : public ::testing::Test {
protected:
    // Starts each test in the middle of a jump, since a new record begins on the home screen.
    void SetUp() override {
        s.homeScreen = false;
        s.startAltitudeFeet = kStartAltitudeFeet;
    }
    testing::HandedInput in;
    GameState s;
};

// Passes of 0.25 s add up without rounding error, so the one-second limit is met exactly. The
// three early taps must be used up as they are refused: if one stayed waiting, the pass without a
// tap at 1.0 s would return true.
TEST_F(PlayAgainTest, EnterCountsOnceTheEndImageHasShownForASecond) {
    for (bool won : {false, true}) {
        // A copy for each outcome, so that won and gameOver are tried separately and the clock
        // starts afresh.
        GameState t = s;
        (won ? t.won : t.gameOver) = true;
        EXPECT_FALSE(playAgainRequested(t, 0.25, in.controls)) << "the pass after the image first showed";
        for (int frame = 0; frame < 3; ++frame) {
            in.tap(kKeyEnter);
            EXPECT_FALSE(playAgainRequested(t, 0.25, in.controls)) << "at " << t.endScreenTime << " s";
        }
        EXPECT_FALSE(playAgainRequested(t, 0.25, in.controls)) << "1.0 s, but no tap";
        in.tap(kKeyEnter);
        EXPECT_TRUE(playAgainRequested(t, 0.25, in.controls));
    }
}

TEST_F(PlayAgainTest, AnEnterLeftFromTheJumpDoesNotSkipTheResult) {
    in.tap(kKeyEnter);  // pressed while still falling above the band
    s.gameOver = true;      // then the fifth collision
    // The return values are ignored here; the passes are needed to run the clock beyond one second
    // and to drop the old tap on the way.
    for (int frame = 0; frame < 4; ++frame) playAgainRequested(s, 0.5, in.controls);
    EXPECT_GE(s.endScreenTime, 1.0);
    EXPECT_FALSE(playAgainRequested(s, 0.5, in.controls)) << "the old tap was dropped";
}

TEST_F(PlayAgainTest, InTheBandTheLandingRuleStillReadsEnterFirstDuringTheFirstSecond) {
    s.earthProgress = 250;  // 9350 ft
    // Works out the altitude and the landing band from earthProgress. It has to run before the
    // end-screen calls, which depend on the band being known.
    applyAltitudeRules(s, in.controls);
    s.gameOver = true;  // a collision inside the band
    playAgainRequested(s, 0.1, in.controls);
    in.tap(kKeyEnter);
    // Two things are asked of this call: it refuses the early Enter, and it leaves the tap
    // waiting. Outside the band such a tap is dropped, but here the landing rule below still has
    // to find it.
    EXPECT_FALSE(playAgainRequested(s, 0.1, in.controls));
    applyAltitudeRules(s, in.controls);
    EXPECT_TRUE(s.won) << "Enter inside the band wins even after the game is over";
}

TEST_F(PlayAgainTest, LeavingTheEndScreenResetsItsClock) {
    s.gameOver = true;
    for (int frame = 0; frame < 5; ++frame) playAgainRequested(s, 0.5, in.controls);
    // The copy carries a running clock and a raised end screen into the reset. The checks follow
    // both the reset and one more pass, so they hold whichever of the two does the clearing.
    GameState fresh = s;
    resetRecordForNewRound(fresh);
    EXPECT_FALSE(playAgainRequested(fresh, 0.5, in.controls));
    EXPECT_FALSE(fresh.endScreenUp);
    EXPECT_EQ(fresh.endScreenTime, 0);
}

// The fields are first given values that differ from those of a new record, so anything the reset
// forgets shows up below. A field added to GameState needs a line in both halves to be covered.
TEST_F(PlayAgainTest, ANewRecordKeepsOnlyTheWindowAndTheDisplayOptions) {
    s.windowWidth = 800, s.windowHeight = 600;
    s.options.wireframe = true;
    s.options.frustumCulling = true;
    s.options.samplingMode = render::SamplingMode::NearestNeighbor;
    s.options.showFrameStats = true;
    s.won = s.gameOver = s.inFlatSpin = s.inLandingBand = s.collisionPending = true;
    s.flatSpinTime = 12, s.recoveryTaps = 3, s.collisionCueTime = 1.5, s.collisionCount = 5;
    s.landingBlinkTime = 0.3, s.flatSpinBlinkTime = 0.7, s.endScreenTime = 2, s.endScreenUp = true;
    s.fallSpeed = 250, s.earthProgress = 260, s.startAltitudeFeet = 128100, s.altitudeFeet = 4600;
    s.nearGround = s.earthMediumCreated = s.earthHighCreated = true;
    s.objectsRendered = 72, s.statsTime = 0.5, s.statsFrames = 9, s.framesPerSecond = 30, s.frameTimeMs = 33;
    s.cameraHorizontalAngle = 1, s.cameraVerticalAngle = 2;
    // Three entries are enough to show that the list is emptied.
    s.worldObjectList.resize(3);

    resetRecordForNewRound(s);

    EXPECT_EQ(s.windowWidth, 800);
    EXPECT_EQ(s.windowHeight, 600);
    EXPECT_TRUE(s.options.wireframe);
    EXPECT_TRUE(s.options.frustumCulling);
    EXPECT_TRUE(s.options.showFrameStats);
    EXPECT_EQ(s.options.samplingMode, render::SamplingMode::NearestNeighbor);

    // A default record supplies the starting fall speed, so the check follows that default if it
    // changes.
    const GameState start;
    // SetUp turned this flag off, so finding it on shows that the reset leads back to the home
    // screen.
    EXPECT_TRUE(s.homeScreen);
    EXPECT_FALSE(s.won || s.gameOver || s.inFlatSpin || s.inLandingBand || s.collisionPending);
    EXPECT_EQ(s.flatSpinTime, 0);
    EXPECT_EQ(s.recoveryTaps, 0);
    EXPECT_EQ(s.collisionCueTime, 0);
    EXPECT_EQ(s.collisionCount, 0);
    EXPECT_EQ(s.landingBlinkTime, 0);
    EXPECT_EQ(s.flatSpinBlinkTime, 0);
    EXPECT_EQ(s.fallSpeed, start.fallSpeed);
    EXPECT_EQ(s.earthProgress, 0);
    EXPECT_EQ(s.altitudeFeet, 0);
    EXPECT_FALSE(s.nearGround || s.earthMediumCreated || s.earthHighCreated);
    EXPECT_EQ(s.objectsRendered, 0);
    EXPECT_EQ(s.statsFrames, 0);
    EXPECT_EQ(s.framesPerSecond, 0);
    EXPECT_EQ(s.cameraHorizontalAngle, 0);
    EXPECT_TRUE(s.worldObjectList.empty());
    EXPECT_EQ(s.camera, nullptr);
}

}  // namespace
}  // namespace quorvel::app
