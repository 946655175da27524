// One input record per frame behind the platform layer: keys keep the
// sticky-key rule, the clock is the sum of the frames' times, a recording
// holds one frame per pass, and what a live session recorded plays back as
// exactly the same reads.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/input/Controls.h"
#include "platform/FrameInputBackend.h"
#include "platform/LiveInput.h"
#include "platform/ScriptedBackend.h"

namespace quorvel::platform {
namespace {

using app::kKeyA;
using app::kKeyEnter;
using app::kKeyK;
using app::kKeySpace;

// Frames given in advance, as a replay gives them.
class ListedFrames final : public FrameSource {
public:
    explicit ListedFrames(std::vector<FrameInput> frames) : frames_(std::move(frames)) {}
    bool beginFrame(FrameInput& frame) override {
        if (next_ >= frames_.size()) return false;
        frame = frames_[next_++];
        return true;
    }

private:
    std::vector<FrameInput> frames_;
    size_t next_ = 0;
};

class KeptFrames final : public FrameSink {
public:
    void frameFinished(const FrameInput& frame) override { frames.push_back(frame); }
    std::vector<FrameInput> frames;
};

FrameInput frameWith(double dt, std::map<int, KeyState> keys = {}) {
    FrameInput frame;
    frame.dt = dt;
    frame.keys = std::move(keys);
    return frame;
}

TEST(FrameInputTest, ATapNobodyReadWaitsInTheNextFrameButAHeldKeyDoesNot) {
    ListedFrames source({frameWith(0.1, {{kKeySpace, KeyState::Tapped}, {kKeyK, KeyState::Held}}),
                         frameWith(0.1, {{kKeyA, KeyState::Held}}), frameWith(0.1)});
    FrameInputBackend framed(nullptr, source);
    framed.start();
    framed.swapBuffers();
    const KeyStates carried{{kKeySpace, KeyState::Tapped}, {kKeyA, KeyState::Held}};
    EXPECT_EQ(framed.frame().keys, carried) << "the unread tap waits; the held key was this frame's";
    framed.frame().keys.erase(kKeySpace);  // read now
    framed.swapBuffers();
    EXPECT_TRUE(framed.frame().keys.empty());
}

// The live keyboard: everything is read once at a frame's start, and GLFW's
// sticky keys tell a tap (pressed and released since the last poll) from a
// held key; without them a short press is lost.
TEST(FrameInputTest, TheLiveKeyboardGivesHeldKeysAndStickyTaps) {
    ScriptedBackend keyboard;
    keyboard.enableStickyKeys();
    LiveInput live(keyboard);
    FrameInput frame;
    keyboard.press(kKeyK);
    keyboard.tap(kKeyEnter);
    live.beginFrame(frame);
    const KeyStates first{{kKeyK, KeyState::Held}, {kKeyEnter, KeyState::Tapped}};
    EXPECT_EQ(frame.keys, first);
    keyboard.release(kKeyK);
    live.beginFrame(frame);
    const KeyStates second{{kKeyK, KeyState::Tapped}};
    EXPECT_EQ(frame.keys, second) << "a release not yet polled reads pressed once";
    live.beginFrame(frame);
    EXPECT_TRUE(frame.keys.empty());

    ScriptedBackend plain;
    LiveInput unsticky(plain);
    plain.tap(kKeyEnter);
    unsticky.beginFrame(frame);
    EXPECT_TRUE(frame.keys.empty()) << "without sticky keys a short press is lost";
}

TEST(FrameInputTest, ThePointerGoesWhereThePassAsksInTheFrameAndOnTheDisplay) {
    FrameInput first = frameWith(0.1);
    first.mouseX = 10, first.mouseY = 20, first.wheel = 3;
    ListedFrames source({first});
    ScriptedBackend display;
    FrameInputBackend framed(&display, source);
    framed.start();
    EXPECT_EQ(framed.frame().mouseX, 10);
    EXPECT_EQ(framed.frame().wheel, 3);
    framed.applyPointer({});
    int x = 0, y = 0;
    display.mousePosition(x, y);
    EXPECT_EQ(x, 0) << "nothing asked, nothing moved";
    framed.applyPointer({std::make_pair(320, 240), 0});
    EXPECT_EQ(framed.frame().mouseX, 320);
    EXPECT_EQ(framed.frame().wheel, 0);
    display.mousePosition(x, y);
    EXPECT_EQ(x, 320) << "the real cursor is re-centred too";
    EXPECT_EQ(display.mouseWheel(), 0);
}

TEST(FrameInputTest, TheClockIsTheSumOfTheFrameTimesAndTheEndClosesTheWindow) {
    ListedFrames source({frameWith(2.5), frameWith(0.25), frameWith(0.125)});
    ScriptedBackend display;
    display.setTime(99);  // the display's own clock is not used
    FrameInputBackend framed(&display, source);
    EXPECT_EQ(framed.time(), 99) << "before the frames start, everything is the display's";
    framed.start();
    EXPECT_EQ(framed.time(), 2.5);
    framed.swapBuffers();
    EXPECT_EQ(framed.time(), 2.75);
    framed.swapBuffers();
    EXPECT_EQ(framed.time(), 2.875);
    EXPECT_TRUE(framed.windowOpened());
    framed.swapBuffers();
    EXPECT_FALSE(framed.windowOpened());
    EXPECT_EQ(framed.frameCount(), 3);
    EXPECT_EQ(display.swapCount(), 3);
}

// A stand-in for the game: each pass reads keys through the controls in an
// order that depends on what it read before (as the rules do: Space only in
// a spin, Enter only at home), puts the pointer back, then swaps. Returns
// every answer it got, with the clock.
std::vector<double> playPasses(FrameInputBackend& frames, int passes) {
    std::vector<double> seen;
    app::GamepadKeys pad;
    bool home = true;
    for (int pass = 0; pass < passes; ++pass) {
        seen.push_back(frames.time());
        app::Controls controls(frames.frame(), pad);
        if (home) {
            const bool enter = controls.tapped(kKeyEnter);
            seen.push_back(enter);
            home = !enter;
        } else {
            seen.push_back(controls.held(kKeyA));
            seen.push_back(controls.tapped(kKeySpace));
        }
        seen.push_back(controls.mouseX());
        controls.moveCursor(0, 0);
        frames.applyPointer(controls.pointerRequest());
        frames.swapBuffers();
    }
    return seen;
}

TEST(FrameInputTest, ALiveSessionRecordedPlaysBackAsTheSameReads) {
    // The live run: a scripted "keyboard" changes between passes.
    ScriptedBackend keyboard;
    keyboard.enableStickyKeys();
    std::vector<std::function<void()>> between = {
        [&] { keyboard.tap(kKeySpace); },  // tapped at home: waits for its read
        [&] { keyboard.tap(kKeyEnter); },
        [&] { keyboard.press(kKeyA); keyboard.moveMouse(7, 0); },
        [&] { keyboard.release(kKeyA); },  // a release reads pressed once
        [&] { keyboard.tap(kKeySpace); keyboard.tap(kKeySpace); },
        [&] {},
    };
    struct Stepping final : Backend {
        ScriptedBackend& inner;
        std::vector<std::function<void()>>& steps;
        size_t next = 0;
        Stepping(ScriptedBackend& i, std::vector<std::function<void()>>& s) : inner(i), steps(s) {}
        bool init() override { return true; }
        void terminate() override {}
        bool primaryVideoMode(int&, int&) override { return false; }
        bool openWindow(int, int, WindowMode) override { return true; }
        void setWindowTitle(const char*) override {}
        bool windowOpened() override { return true; }
        void windowSize(int& w, int& h) override { w = 640, h = 480; }
        void swapBuffers() override {
            inner.advanceTime(0.0333333);
            if (next < steps.size()) steps[next++]();
        }
        void swapInterval(int) override {}
        void* procAddress(const char*) override { return nullptr; }
        bool keyPressed(int key) override { return inner.keyPressed(key); }
        void enableStickyKeys() override {}
        void hideAndLockCursor() override {}
        void mousePosition(int& x, int& y) override { inner.mousePosition(x, y); }
        void setMousePosition(int x, int y) override { inner.setMousePosition(x, y); }
        int mouseWheel() override { return inner.mouseWheel(); }
        void setMouseWheel(int p) override { inner.setMouseWheel(p); }
        double time() override { return inner.time(); }
    } display(keyboard, between);
    keyboard.setTime(1.7);

    LiveInput live(display);
    KeptFrames recording;
    FrameInputBackend recorder(&display, live, &recording);
    recorder.start();
    const std::vector<double> recorded = playPasses(recorder, 7);
    recorder.stop();
    ASSERT_EQ(recording.frames.size(), 7u) << "one frame per pass";

    ListedFrames replay(recording.frames);
    FrameInputBackend player(nullptr, replay);
    player.start();
    EXPECT_EQ(playPasses(player, 7), recorded);
    EXPECT_FALSE(player.windowOpened()) << "the recording is used up";

    // And the live answers were the keyboard's own. Passes at home give
    // (time, Enter, mouse x), later ones (time, A, Space, mouse x).
    EXPECT_EQ(recorded[7], 1) << "Enter, tapped after the second pass, is read in the third";
    EXPECT_EQ(recorded[10], 1) << "A held";
    EXPECT_EQ(recorded[11], 1) << "the Space tapped at home waited for the first read of Space";
    EXPECT_EQ(recorded[12], 7) << "the mouse moved with A";
}

TEST(FrameInputTest, LiveFrameTimesAreWholeMicroseconds) {
    EXPECT_EQ(wholeMicroseconds(0.0333333333), 0.033333);
    EXPECT_EQ(wholeMicroseconds(2.0000004), 2.0);
}

}  // namespace
}  // namespace quorvel::platform
