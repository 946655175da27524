// One pass of the main loop with the frames handed in over a real context:
// when it stops, what its first frame time is, the collision limit in the
// pass that reaches it, and the per-pass GL error report.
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

}  // namespace
}  // namespace quorvel::app
