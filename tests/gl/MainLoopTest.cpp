// One pass of the main loop with the frames handed in over a real context:
// when it stops, what its first frame time is, the collision limit in the
// pass that reaches it, the per-pass GL error report, and the screens over
// the home screen holding the keyboard while they are open.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <memory>

#include "ScriptedPlay.h"
#include "app/input/KeyMap.h"
#include "platform/Platform.h"
#include "platform/ScriptedBackend.h"
#include "app/state/GameState.h"

namespace quorvel::app {
namespace {

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = gameState;
        gameState = GameState();
        display = &platform::backend();
        script = std::make_unique<platform::ScriptedBackend>(display);
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        play.reset();
        platform::setBackend(display);
        gameState = saved;
    }
    testing::ScriptedPlay& start(double frameSeconds = 0.02, double firstSeconds = 0) {
        play = std::make_unique<testing::ScriptedPlay>(*script, frameSeconds, firstSeconds);
        return *play;
    }

    GameState saved;
    platform::Backend* display = nullptr;
    std::unique_ptr<platform::ScriptedBackend> script;
    std::unique_ptr<testing::ScriptedPlay> play;
};

TEST_F(MainLoopTest, GoesOnUntilEscapeAndFinishesThePassWhereEscapeIsSeen) {
    testing::ScriptedPlay& p = start();
    EXPECT_TRUE(p.pass());
    EXPECT_TRUE(p.pass());
    p.source.held[kKeyEsc] = platform::KeyState::Held;  // pressed during this pass
    EXPECT_FALSE(p.pass());
    EXPECT_EQ(script->swapCount(), 3) << "the pass that sees Escape still swaps";
}

TEST_F(MainLoopTest, StopsWhenTheWindowClosesOrTheFramesEnd) {
    testing::ScriptedPlay& p = start();
    EXPECT_TRUE(p.pass());
    script->close();
    EXPECT_FALSE(p.pass());
    play.reset();
    script = std::make_unique<platform::ScriptedBackend>(display);
    testing::ScriptedPlay& q = start();
    q.source.ended = true;
    EXPECT_FALSE(q.pass()) << "a replay used up closes the window";
}

TEST_F(MainLoopTest, TheFirstFrameTimeIsEverythingSinceStartAndLaterOnesAreDifferences) {
    // The cue clock shows dt: a pending collision starts it at 0 + dt.
    gameState.collisionPending = true;
    testing::ScriptedPlay& p = start(0.25, 2.5);
    p.pass();
    EXPECT_DOUBLE_EQ(gameState.collisionCueTime, 2.5);
    p.pass();
    EXPECT_DOUBLE_EQ(gameState.collisionCueTime, 2.75);
}

TEST_F(MainLoopTest, TheFifthCollisionEndsTheGameInTheSamePass) {
    gameState.collisionCount = 4;
    gameState.collisionPending = true;
    start().pass();
    EXPECT_EQ(gameState.collisionCount, 5);
    EXPECT_TRUE(gameState.gameOver);
}

TEST_F(MainLoopTest, ReportsAGlErrorInThePassItHappensAndGoesOn) {
    testing::ScriptedPlay& p = start();
    glEnable(0xFFFF);  // GL_INVALID_ENUM
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(p.pass());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "gl error detected: \n1280\n");
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(p.pass());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

// While the table of best jumps or the help is open, Enter starts no jump,
// Esc held does not quit and P does not pause; Esc closes the screen, and
// nothing pressed in it reaches the game afterwards, where Enter starts the
// jump again.
TEST_F(MainLoopTest, AScreenOverTheHomeScreenHasTheKeyboardToItself) {
    for (int opener : {kKeyB, kKeyH}) {
        gameState = GameState();
        gameState.startAltitudeFeet = 128100;  // no world: the jump's start, far above the ground
        testing::ScriptedPlay& p = start();
        p.tap(opener);
        EXPECT_TRUE(p.pass());
        p.tap(kKeyEnter);
        p.tap(kKeyP);
        EXPECT_TRUE(p.pass());
        p.hold(kKeyEsc);
        EXPECT_TRUE(p.pass()) << "Esc held under a screen does not quit";
        EXPECT_TRUE(p.pass());
        p.release(kKeyEsc);
        EXPECT_TRUE(gameState.homeScreen) << "Enter under a screen starts no jump";
        EXPECT_FALSE(gameState.options.paused);
        p.tap(kKeyEsc);
        EXPECT_TRUE(p.pass()) << "Esc tapped closes the screen and does not quit";
        p.passes(2);
        EXPECT_TRUE(gameState.homeScreen) << "the Enter pressed in the screen was dropped";
        EXPECT_FALSE(gameState.options.paused) << "and so was the P";
        p.tap(kKeyEnter);
        EXPECT_TRUE(p.pass());
        EXPECT_FALSE(gameState.homeScreen) << "Enter starts the jump once the screen is closed";
        play.reset();
        script = std::make_unique<platform::ScriptedBackend>(display);
    }
}

}  // namespace
}  // namespace quorvel::app
