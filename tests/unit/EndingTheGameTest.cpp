// Ways a player ends the game besides the Escape of plain play: the quit
// signals from a terminal only raise a flag the main loop reads, and a
// replay waiting for a long recorded frame still hears Escape, the window's
// close button and those signals.
#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "app/demo/ReplayInput.h"
#include "app/input/KeyMap.h"
#include "platform/QuitSignals.h"
#include "platform/ScriptedBackend.h"

namespace quorvel::app {
namespace {

TEST(QuitSignals, EachOnlyRaisesTheFlagAndTheNextOneIsNotCaughtAgain) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // As a game started from a terminal has them, whatever this test
        // was started with (a shell's background job ignores SIGINT, nohup
        // SIGHUP).
        struct sigaction plain {}, inherited {};
        plain.sa_handler = SIG_DFL;
        sigaction(signal, &plain, &inherited);
        platform::catchQuitSignals();
        EXPECT_FALSE(platform::quitRequested()) << signal;
        std::raise(signal);  // the process lives on
        EXPECT_TRUE(platform::quitRequested()) << signal;
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << signal << ": a second one ends a game stuck before its loop";
        platform::releaseQuitSignals();
        sigaction(signal, &inherited, nullptr);
    }
    // A signal the game was started to ignore (nohup) stays ignored.
    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGHUP, &ignore, &before);
    platform::catchQuitSignals();
    struct sigaction during {};
    sigaction(SIGHUP, nullptr, &during);
    EXPECT_EQ(during.sa_handler, SIG_IGN);
    platform::releaseQuitSignals();
    sigaction(SIGHUP, &before, nullptr);
}

// A recording whose second frame lasts the longest a file may give.
std::shared_ptr<Recording> anHourLongFrame() {
    auto recording = std::make_shared<Recording>();
    recording->width = 640, recording->height = 360;
    platform::FrameInput frame;
    frame.dt = 0.016;
    recording->frames = {frame, frame};
    recording->frames[1].dt = 3600;
    return recording;
}

TEST(ReplayWait, EscapeTheCloseButtonOrAQuitSignalEndAReplayWaitingForAnHourLongFrame) {
    struct Case {
        const char* what;
        std::function<void(platform::ScriptedBackend&)> act;
    };
    const Case cases[] = {
        {"Escape", [](platform::ScriptedBackend& display) { display.press(kKeyEsc); }},
        {"the close button", [](platform::ScriptedBackend& display) { display.close(); }},
        {"SIGTERM", [](platform::ScriptedBackend&) { std::raise(SIGTERM); }},
    };
    for (const Case& c : cases) {
        // Shared with the replay's thread: if the wait does not end, the
        // test gives up on it and leaves it sleeping.
        auto display = std::make_shared<platform::ScriptedBackend>();
        ASSERT_TRUE(display->openWindow(640, 360, platform::WindowMode::Hidden));
        auto recording = anHourLongFrame();
        auto replay = std::make_shared<ReplayInput>(*recording, display.get(), false);
        platform::FrameInput frame;
        ASSERT_TRUE(replay->beginFrame(frame)) << c.what;
        platform::catchQuitSignals();
        c.act(*display);
        auto ended = std::make_shared<std::promise<bool>>();
        std::thread([display, recording, replay, ended] {
            platform::FrameInput next;
            ended->set_value(replay->beginFrame(next));
        }).detach();
        auto answer = ended->get_future();
        ASSERT_EQ(answer.wait_for(std::chrono::seconds(3)), std::future_status::ready)
            << c.what << " did not end the wait for the recorded hour";
        EXPECT_FALSE(answer.get()) << c.what << ": the replay ends there, as the game does on it";
        platform::releaseQuitSignals();
    }
}

TEST(ReplayWait, UndisturbedTheFramesKeepTheirRecordedPace) {
    platform::ScriptedBackend display;
    ASSERT_TRUE(display.openWindow(640, 360, platform::WindowMode::Hidden));
    Recording recording;
    recording.width = 640, recording.height = 360;
    platform::FrameInput frame;
    frame.dt = 0.13;  // more than two slices
    recording.frames = {frame, frame, frame};
    ReplayInput replay(recording, &display, false);
    platform::FrameInput next;
    // The pace counts from the first frame's start, which is at or after this.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(replay.beginFrame(next));
    ASSERT_TRUE(replay.beginFrame(next));
    ASSERT_TRUE(replay.beginFrame(next));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 0.26);
    EXPECT_LT(seconds, 0.26 + 0.2);
    EXPECT_FALSE(replay.beginFrame(next)) << "no frames left";
}

}  // namespace
}  // namespace quorvel::app
