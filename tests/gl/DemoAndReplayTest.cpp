// The autopilot and the recorder on the real game: the whole world built,
// the game's own main loop, the real rules. The autopilot wins a jump at a
// low and at a high fixed frame rate and then leaves through Escape; a
// played session with steering, a collision and option keys, recorded to a
// file and replayed on a fresh world, ends with the same summary line.
#include <gtest/gtest.h>

#include <functional>

#include "WorldFixture.h"
#include "app/demo/AutopilotInput.h"
#include "app/input/KeyMap.h"
#include "app/frame/MainLoop.h"
#include "app/data/ReplayFile.h"
#include "app/demo/ReplayInput.h"
#include "app/frame/RunSummary.h"
#include "app/world/World.h"
#include "scene/Astronaut.h"
#include "platform/FrameInputBackend.h"
#include "platform/LiveInput.h"

namespace quorvel::testing {
namespace {

// The steering offsets belong to the astronaut class and outlive a world.
void resetAstronautClass() {
    scene::Astronaut::lateralOffset = 0;
    scene::Astronaut::verticalOffset = 0;
    scene::Astronaut::diveDepth = 0;
}

class DemoAndReplayTest : public GameWorldTest {
protected:
    // A jump is thousands of frames; a small viewport keeps the drawing
    // cheap while every pass still draws.
    void SetUp() override {
        GameWorldTest::SetUp();
        glViewport(0, 0, 64, 48);
    }
    void TearDown() override {
        platform::setBackend(log.get());
        if (rebuilt_) app::teardownWorld();
        GameWorldTest::TearDown();
        resetAstronautClass();
    }

    // Runs the main loop's passes through a frame backend until the loop
    // stops or `most` passes have run; between passes `between` may play.
    long runFrames(platform::FrameSource& source, platform::FrameSink* sink, long most,
                   const std::function<void(long)>& between = nullptr) {
        platform::FrameInputBackend framed(log.get(), source, sink);
        platform::setBackend(&framed);
        framed.start();
        app::MainLoop loop(framed);
        long passes = 0;
        bool going = true;
        while (going && passes < most) {
            going = loop.runPass();
            ++passes;
            if (between) between(passes);
        }
        framed.stop();
        platform::setBackend(log.get());
        return framed.frameCount();
    }

    // A second world, built like the first, for the replay.
    void freshWorld() {
        teardownNow();
        game = app::GameState();
        game.windowWidth = kWidth;
        game.windowHeight = kHeight;
        resetAstronautClass();
        app::setupWorld();
        rebuilt_ = true;
    }

    void flyTheDemoAt(double frameSeconds, long most) {
        app::AutopilotInput autopilot(log.get(), frameSeconds);
        long wonAt = 0;
        const long frames = runFrames(autopilot, nullptr, most, [&](long pass) {
            if (game.won && !wonAt) wonAt = pass;
        });
        EXPECT_LT(frames, most) << "the demo ended by itself, through Escape (the window stays open)";
        EXPECT_TRUE(game.won) << "altitude " << game.altitudeFeet << ", speed " << game.fallSpeed;
        EXPECT_FALSE(game.gameOver);
        EXPECT_NEAR((frames - wonAt) * frameSeconds, app::kAutopilotLingerSeconds, 2.5 * frameSeconds)
            << "it leaves three seconds after the win screen";
        // The first asteroid flies straight at the start and arrives 0.75 s
        // of physics time after the jump begins; at 60 frames a second the
        // physics runs in real time and no steering gets clear of it that
        // fast, so one collision may happen. The lane itself is clear.
        EXPECT_LE(game.collisionCount, 1) << "lane " << autopilot.lane().x << ", " << autopilot.lane().y;
    }

    bool rebuilt_ = false;
};

TEST_F(DemoAndReplayTest, TheAutopilotWinsAtFifteenFramesASecond) { flyTheDemoAt(1.0 / 15, 3000); }

TEST_F(DemoAndReplayTest, TheAutopilotWinsAtSixtyFramesASecond) { flyTheDemoAt(1.0 / 60, 6000); }

TEST_F(DemoAndReplayTest, ARecordedSessionReplaysToTheSameSummary) {
    ScratchDirectory scratch;
    const std::string file = (scratch.path() / "session.rec").string();
    script->setTime(1.0);

    // The player: leaves the home screen, steers into the first satellite's
    // lane and waits for it, switches wireframe, transparency and the
    // statistics on the way, speeds up a little and steers away again.
    auto play = [&](long pass) {
        script->advanceTime(0.05);
        switch (pass) {
            case 2: script->tap(app::kKeyEnter); break;
            case 4: script->press(app::kKeyD); break;
            case 10: script->release(app::kKeyD), script->press(app::kKeyW); break;
            case 20: script->release(app::kKeyW), script->tap(app::kKeyF3); break;
            case 22: script->tap(app::kKeyF9), script->tap(app::kKeyF2); break;
            case 24: script->press(app::kKeyK); break;
            case 40: script->release(app::kKeyK); break;
            case 170: script->press(app::kKeyA), script->moveMouse(kWidth / 2 + 40, kHeight / 2); break;
            case 180: script->release(app::kKeyA); break;
            default: break;
        }
    };
    std::string summary;
    {
        platform::LiveInput keyboard(*log);
        app::RecordingWriter writer;
        std::string message;
        ASSERT_TRUE(writer.open(file, kWidth, kHeight, message)) << message;
        const long frames = runFrames(keyboard, &writer, 200, play);
        ASSERT_TRUE(writer.close());
        EXPECT_GE(game.collisionCount, 1) << "the satellite was met";
        EXPECT_TRUE(game.options.wireframe);
        EXPECT_FALSE(game.options.transparency);
        EXPECT_FALSE(game.homeScreen);
        summary = app::summaryLine(app::summarize(game, frames));
    }

    std::string message;
    const auto recording = app::loadRecording(file, message);
    ASSERT_TRUE(recording) << message;
    freshWorld();
    app::ReplayInput replay(*recording, nullptr, true);
    const long frames = runFrames(replay, nullptr, 1000);
    EXPECT_EQ(frames, 200);
    EXPECT_EQ(app::summaryLine(app::summarize(game, frames)), summary);
}

}  // namespace
}  // namespace quorvel::testing
