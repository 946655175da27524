// Steering, fall speed and the flat spin, frame by frame with the keys of
// each frame handed in; a key stays held and an unread tap waits from one
// frame to the next, as the main loop's frames keep them.
#include <gtest/gtest.h>

#include "app/frame/FrameRules.h"
#include "app/state/GameState.h"
#include "support/HandedInput.h"

namespace quorvel::app {
namespace {

// Steps the steering and flat-spin rules over one GameState that each test prepares. Every step
// calls readSteering first, which may change the fall speed, and then applyFlatSpinRules, which
// judges the new speed in the same frame. State and keys last for the whole test, so clocks, tap
// counts and held keys carry over between steps.
class FrameRulesTest : public ::testing::Test {
protected:
    // A new GameState is on the home screen, where play is halted and readSteering would read no
    // key.
    void SetUp() override { state.homeScreen = false; }

    // One frame of the rules with the keys currently held.
    bool frame(double dt = 0.01) {
        // Steering goes first: from 199 with K held, the spin rules already see 200 and add this
        // frame's dt.
        direction = readSteering(state, in.controls);
        return applyFlatSpinRules(state, dt, in.controls);
    }

    testing::HandedInput in;
    GameState state;
    scene::Direction direction = scene::kNoSteering;
};

TEST_F(FrameRulesTest, PlayIsHaltedOnTheHomeScreenAfterTheEndAndWhilePaused) {
    GameState s;
    EXPECT_TRUE(playHalted(s));
    s.homeScreen = false;
    EXPECT_FALSE(playHalted(s));
    // Each flag is set on its own copy of the running state, so neither can hide a failure of the
    // other.
    for (bool GameState::*flag : {&GameState::won, &GameState::gameOver}) {
        GameState t = s;
        t.*flag = true;
        EXPECT_TRUE(playHalted(t));
    }
    s.options.paused = true;
    EXPECT_TRUE(playHalted(s));
}

TEST_F(FrameRulesTest, KRaisesTheFallSpeedOnePerFrameAndMDoesNothingBelowTen) {
    in.hold(kKeyM);
    frame();
    EXPECT_EQ(state.fallSpeed, 1.0f);
    EXPECT_EQ(direction, scene::kSlower);
    in.release(kKeyM);
    in.hold(kKeyK);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(state.fallSpeed, 4.0f);
    EXPECT_EQ(direction, scene::kFaster);
}

TEST_F(FrameRulesTest, KAndMTogetherCancelExceptAtTheEnds) {
    in.hold(kKeyK);
    in.hold(kKeyM);
    // K is applied before M, K stops at 300 and M works only above 10. So 9 goes to 10 and stays
    // there, 10 goes to 11 and back, and 300 cannot rise but still drops to 299.
    const struct {
        float before, after;
    } cases[] = {{50, 50}, {1, 2}, {9, 10}, {10, 10}, {11, 11}, {300, 299}};
    for (const auto& c : cases) {
        state.fallSpeed = c.before;
        readSteering(state, in.controls);
        EXPECT_EQ(state.fallSpeed, c.after) << "from " << c.before;
    }
}

TEST_F(FrameRulesTest, NoKeyIsReadWhilePlayIsHalted) {
    in.hold(kKeyK);
    in.hold(kKeyA);
    state.options.paused = true;
    EXPECT_EQ(readSteering(state, in.controls), scene::kNoSteering);
    EXPECT_EQ(state.fallSpeed, 1.0f);
}

TEST_F(FrameRulesTest, HoldingKFrom199EntersTheSpinAndReaching300EndsTheGameInThatFrame) {
    state.fallSpeed = 199;
    in.hold(kKeyK);
    frame(0.5);
    EXPECT_TRUE(state.inFlatSpin);
    EXPECT_EQ(state.flatSpinTime, 0.5);
    // These frames bring the clock to about 10.4 s, far from the 50 s limit, so only the speed can
    // end the game.
    for (int i = 0; i < 99; ++i) frame(0.1);
    EXPECT_EQ(state.fallSpeed, 299.0f);
    EXPECT_FALSE(state.gameOver);
    frame(0.1);
    EXPECT_EQ(state.fallSpeed, 300.0f);
    EXPECT_TRUE(state.gameOver);
    EXPECT_TRUE(state.inFlatSpin) << "the spin's flag keeps its value at the top";
}

TEST_F(FrameRulesTest, MoreThanFiftySecondsInTheSpinEndTheGameEvenWhilePaused) {
    state.fallSpeed = 250;
    state.options.paused = true;
    // Whole seconds add up exactly in a double, so the clock is 50.0 here and the limit itself can
    // be tested.
    for (int i = 0; i < 50; ++i) frame(1.0);
    EXPECT_FALSE(state.gameOver) << "exactly 50 s is not yet more";
    frame(0.001);
    EXPECT_TRUE(state.gameOver);
}

TEST_F(FrameRulesTest, LeavingTheBandClearsTheClockButKeepsTheTaps) {
    state.fallSpeed = 200;
    frame(1.0);
    in.tap(kKeySpace);
    frame(1.0);
    EXPECT_EQ(state.recoveryTaps, 1);
    state.fallSpeed = 199;
    frame(1.0);
    EXPECT_FALSE(state.inFlatSpin);
    EXPECT_EQ(state.flatSpinTime, 0);
    EXPECT_EQ(state.recoveryTaps, 1);
}

TEST_F(FrameRulesTest, TheSixthSpaceTapRecoversToFallSpeedTen) {
    state.fallSpeed = 220;
    for (int tap = 1; tap <= 5; ++tap) {
        in.tap(kKeySpace);
        EXPECT_FALSE(frame()) << "tap " << tap;
    }
    in.tap(kKeySpace);
    EXPECT_TRUE(frame());
    EXPECT_EQ(state.fallSpeed, 10.0f);
    EXPECT_FALSE(state.inFlatSpin);
    EXPECT_EQ(state.recoveryTaps, 0);
    EXPECT_GT(state.flatSpinTime, 0) << "the clock is cleared in the next frame";
    frame();
    EXPECT_EQ(state.flatSpinTime, 0);
}

TEST_F(FrameRulesTest, ASpaceTapMadeOutsideTheSpinCountsInItsFirstFrame) {
    in.tap(kKeySpace);
    in.tap(kKeySpace);
    frame();  // falling: Space is not read
    // The waiting tap is read in this first spin frame and used up by it, so the frame after adds
    // nothing.
    state.fallSpeed = 200;
    frame();
    EXPECT_EQ(state.recoveryTaps, 1) << "several early taps count once";
    frame();
    EXPECT_EQ(state.recoveryTaps, 1);
}

}  // namespace
}  // namespace quorvel::app
