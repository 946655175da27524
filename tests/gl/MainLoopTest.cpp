// One pass of the main loop driven with scripted input and clock over a real
// context: when it stops, what its first frame time is, the collision limit
// in the pass that reaches it, and the per-pass GL error report.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include "app/frame/KeyMap.h"
#include "app/frame/MainLoop.h"
#include "platform/Platform.h"
#include "platform/ScriptedBackend.h"
#include "state/GameState.h"

namespace quorvel::app {
namespace {

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = gameState;
        gameState = GameState();
        display = &platform::backend();
        script = std::make_unique<platform::ScriptedBackend>(display);
        script->enableStickyKeys();
        platform::setBackend(script.get());
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        platform::setBackend(display);
        gameState = saved;
    }

    GameState saved;
    platform::Backend* display = nullptr;
    std::unique_ptr<platform::ScriptedBackend> script;
    FrameClock clock;
};

TEST_F(MainLoopTest, GoesOnUntilEscapeAndFinishesThePassWhereEscapeIsSeen) {
    EXPECT_TRUE(runPass(clock));
    EXPECT_TRUE(runPass(clock));
    script->press(kKeyEsc);
    EXPECT_FALSE(runPass(clock));
    EXPECT_EQ(script->swapCount(), 3) << "the pass that sees Escape still swaps";
}

TEST_F(MainLoopTest, StopsWhenTheWindowCloses) {
    EXPECT_TRUE(runPass(clock));
    script->close();
    EXPECT_FALSE(runPass(clock));
}

TEST_F(MainLoopTest, TheFirstFrameTimeIsEverythingSinceStartAndLaterOnesAreDifferences) {
    // The cue clock shows dt: a pending collision starts it at 0 + dt.
    gameState.collisionPending = true;
    script->setTime(2.5);
    runPass(clock);
    EXPECT_DOUBLE_EQ(gameState.collisionCueTime, 2.5);
    script->setTime(2.75);
    runPass(clock);
    EXPECT_DOUBLE_EQ(gameState.collisionCueTime, 2.75);
    EXPECT_DOUBLE_EQ(clock.previousTime, 2.75);
}

TEST_F(MainLoopTest, TheFifthCollisionEndsTheGameInTheSamePass) {
    gameState.collisionCount = 4;
    gameState.collisionPending = true;
    script->setTime(1.0);
    runPass(clock);
    EXPECT_EQ(gameState.collisionCount, 5);
    EXPECT_TRUE(gameState.gameOver);
}

TEST_F(MainLoopTest, ReportsAGlErrorInThePassItHappensAndGoesOn) {
    glEnable(0xFFFF);  // GL_INVALID_ENUM
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(runPass(clock));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "gl error detected: \n1280\n");
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(runPass(clock));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace quorvel::app
