// A backend that hands the game one input record per frame. Window, context
// and GL calls go to the display it wraps (the real window, or nothing in
// tests); keys, mouse, wheel, gamepad and the clock come from the frame a
// FrameSource gave at the last buffer swap. The live keyboard, the autopilot
// and a replay file are such sources, and a FrameSink (a recording) gets
// every finished frame, so "record" and "replay" are the same path run in
// two directions.
//
// Until start() every call goes to the display unchanged, so start-up runs
// as always. From then on:
// - the clock is the sum of the frames' dt, so the rules see exactly the
//   frame times of the source (a replay's recorded ones);
// - a frame begins at each buffer swap and is finished by the next one; the
//   frame begun by the last swap is never used by a pass and is not
//   recorded, so a recording holds exactly one frame per pass;
// - keys keep GLFW's sticky rule: a tapped key reads pressed once; a tap not
//   read yet waits for its read, like a sticky key does;
// - when the source has no more frames the window counts as closed.
#pragma once

#include <functional>
#include <set>

#include "platform/FrameInput.h"

namespace quorvel::platform {

class FrameInputBackend final : public Backend {
public:
    // display, source and sink are not owned; display and sink may be null.
    FrameInputBackend(Backend* display, FrameSource& source, FrameSink* sink = nullptr)
        : display_(display), source_(source), sink_(sink) {}

    // Begins the first frame; the clock starts at 0.
    void start();
    // Ends the frames; the frame in progress is dropped (see above).
    void stop() { started_ = false; }
    // The clock starts again at 0 with the next frame, as a replay's does (a
    // new round); false when the frames are not running.
    bool restartClock() {
        if (!started_ || ended_) return false;
        clock_ = 0;
        return true;
    }
    // Called with the frame drawn, right before each swap (pictures).
    void onFrameDrawn(std::function<void()> hook) { frameDrawn_ = std::move(hook); }
    // Passes since start (buffer swaps).
    long frameCount() const { return frames_; }
    bool sourceEnded() const { return ended_; }

    // --- Backend ---
    bool init() override { return display_ ? display_->init() : true; }
    void terminate() override;
    bool primaryVideoMode(int& width, int& height) override;
    bool maxViewportSize(int& width, int& height) override {
        return display_ && display_->maxViewportSize(width, height);
    }
    bool openWindow(int width, int height, WindowMode mode) override;
    void setWindowTitle(const char* title) override;
    bool windowOpened() override;
    void windowSize(int& width, int& height) override;
    void swapBuffers() override;
    void pollEvents() override {
        if (display_) display_->pollEvents();
    }
    void swapInterval(int interval) override;
    void* procAddress(const char* name) override;
    bool keyPressed(int legacyKey) override;
    void enableStickyKeys() override;
    void hideAndLockCursor() override;
    void mousePosition(int& x, int& y) override;
    void setMousePosition(int x, int y) override;
    int mouseWheel() override;
    void setMouseWheel(int position) override;
    double time() override;
    GamepadState gamepad() override;
    bool fullScreen() override { return display_ && display_->fullScreen(); }
    void setFullScreen(bool on) override {
        if (display_) display_->setFullScreen(on);
    }
    UploadContext* uploadContext() override { return display_ ? display_->uploadContext() : nullptr; }

private:
    void beginFrame();

    Backend* display_;   // not owned
    FrameSource& source_;
    FrameSink* sink_;    // not owned
    std::function<void()> frameDrawn_;

    bool started_ = false;
    bool ended_ = false;
    long frames_ = 0;
    double clock_ = 0;          // seconds, the sum of the frames' dt
    FrameInput record_;         // the frame as begun, plus keys first read in it
    std::map<int, KeyState> keys_;  // current key states (taps turn up when read)
    std::set<int> known_;       // keys whose state this frame has settled
    int mouseX_ = 0, mouseY_ = 0;
    int wheel_ = 0;
    int width_ = 0, height_ = 0;  // the size asked for, without a display
};

}  // namespace quorvel::platform
