// Steering, fall speed and the flat spin, frame by frame with scripted keys.
#include <gtest/gtest.h>

#include "app/frame/FrameRules.h"
#include "app/frame/KeyMap.h"
#include "platform/ScriptedBackend.h"
#include "state/GameState.h"

namespace quorvel::app {
namespace {

// Drives the per-frame rules through a scripted keyboard installed as the platform backend. A
// frame first lets the steering read the keys and change the fall speed, then hands the same state
// to the flat-spin rules, so a spin can begin in the very frame whose key press reached the band.
// The state carries over between frames, and tests set its fall speed directly to start near a
// threshold.
class FrameRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        script.enableStickyKeys();
        platform::setBackend(&script);
        state.homeScreen = false;
    }
    // The script dies with the fixture, so the backend pointer is cleared before it can dangle.
    void TearDown() override { platform::setBackend(nullptr); }

    // One frame of the rules with the keys currently held.
    bool frame(double dt = 0.01) {
        direction = readSteering(state);
        return applyFlatSpinRules(state, dt);
    }

    platform::ScriptedBackend script;
    GameState state;
    scene::Direction direction = scene::kNoSteering;
};

TEST_F(FrameRulesTest, PlayIsHaltedOnTheHomeScreenAfterTheEndAndWhilePaused) {
    // A fresh state is needed because SetUp has already taken the fixture's own off the home
    // screen.
    GameState s;
    EXPECT_TRUE(playHalted(s));
    s.homeScreen = false;
    EXPECT_FALSE(playHalted(s));
    for (bool GameState::*flag : {&GameState::won, &GameState::gameOver}) {
        // Copying the running state for each flag shows that either one halts play by itself.
        GameState t = s;
        t.*flag = true;
        EXPECT_TRUE(playHalted(t));
    }
    s.options.paused = true;
    EXPECT_TRUE(playHalted(s));
}

TEST_F(FrameRulesTest, KRaisesTheFallSpeedOnePerFrameAndMDoesNothingBelowTen) {
    script.press(kKeyM);
    frame();
    EXPECT_EQ(state.fallSpeed, 1.0f);
    EXPECT_EQ(direction, scene::kSlower);
    script.release(kKeyM);
    script.press(kKeyK);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(state.fallSpeed, 4.0f);
    EXPECT_EQ(direction, scene::kFaster);
}

TEST_F(FrameRulesTest, KAndMTogetherCancelExceptAtTheEnds) {
    script.press(kKeyK);
    script.press(kKeyM);
    const struct {
        float before, after;
    } cases[] = {{50, 50}, {1, 2}, {9, 10}, {10, 10}, {11, 11}, {300, 299}};
    // K acts before M: 9 rises to 10, where M no longer lowers it, while 300 cannot rise and so
    // drops to 299.
    for (const auto& c : cases) {
        state.fallSpeed = c.before;
        readSteering(state);
        EXPECT_EQ(state.fallSpeed, c.after) << "from " << c.before;
    }
}

TEST_F(FrameRulesTest, NoKeyIsReadWhilePlayIsHalted) {
    script.press(kKeyK);
    script.press(kKeyA);
    state.options.paused = true;
    EXPECT_EQ(readSteering(state), scene::kNoSteering);
    EXPECT_EQ(state.fallSpeed, 1.0f);
}

TEST_F(FrameRulesTest, HoldingKFrom199EntersTheSpinAndReaching300EndsTheGameInThatFrame) {
    state.fallSpeed = 199;
    script.press(kKeyK);
    frame(0.5);
    EXPECT_TRUE(state.inFlatSpin);
    EXPECT_EQ(state.flatSpinTime, 0.5);
    // The spin clock reaches only about 10.4 s here, so the end that follows comes from the speed,
    // not from the time limit.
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
    // Whole seconds add up exactly in a double, so the clock stands at precisely 50 before the
    // last short frame. The pause stops steering but not this clock.
    for (int i = 0; i < 50; ++i) frame(1.0);
    EXPECT_FALSE(state.gameOver) << "exactly 50 s is not yet more";
    frame(0.001);
    EXPECT_TRUE(state.gameOver);
}

TEST_F(FrameRulesTest, LeavingTheBandClearsTheClockButKeepsTheTaps) {
    state.fallSpeed = 200;
    frame(1.0);
    script.tap(kKeySpace);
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
        script.tap(kKeySpace);
        EXPECT_FALSE(frame()) << "tap " << tap;
    }
    script.tap(kKeySpace);
    // The rules return true only in the frame that recovers; the five taps before it each returned
    // false.
    EXPECT_TRUE(frame());
    EXPECT_EQ(state.fallSpeed, 10.0f);
    EXPECT_FALSE(state.inFlatSpin);
    EXPECT_EQ(state.recoveryTaps, 0);
    EXPECT_GT(state.flatSpinTime, 0) << "the clock is cleared in the next frame";
    frame();
    EXPECT_EQ(state.flatSpinTime, 0);
}

TEST_F(FrameRulesTest, ASpaceTapMadeOutsideTheSpinCountsInItsFirstFrame) {
    script.tap(kKeySpace);
    script.tap(kKeySpace);
    frame();  // falling: Space is not read
    state.fallSpeed = 200;
    // The unread tap stayed sticky through the falling frame, and two taps of one key leave a
    // single pending press, hence a count of 1.
    frame();
    EXPECT_EQ(state.recoveryTaps, 1) << "several early taps count once";
    frame();
    EXPECT_EQ(state.recoveryTaps, 1);
}

}  // namespace
}  // namespace quorvel::app
