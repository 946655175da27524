// The edge where the game's frames are made: a backend that begins one input
// record per frame at each buffer swap and hands it to the pass. Window,
// context and GL calls go to the display it wraps (the real window, or
// nothing in tests); the clock is the frames'. The live keyboard, the
// autopilot and a replay file are sources of the records, and a FrameSink
// (a recording) gets every finished frame, so "record" and "replay" are the
// same path run in two directions.
//
// Until start() every call goes to the display unchanged, so start-up runs
// as always. From then on:
// - the clock is the sum of the frames' dt, so the rules see exactly the
//   frame times of the source (a replay's recorded ones);
// - a frame begins at each buffer swap and is finished by the next one; the
//   frame begun by the last swap is never used by a pass and is not
//   recorded, so a recording holds exactly one frame per pass;
// - the pass reads the frame under way through frame(): its keys lose a
//   tap as the tap is read (app::Controls), and a tap nobody read waits for
//   the next frame, as GLFW's sticky keys do;
// - the pointer goes where the pass asks (applyPointer), on the display too;
// - when the source has no more frames the window counts as closed.
#pragma once

#include <functional>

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

    // The frame under way, as the pass has read it so far (an empty frame
    // before start).
    FrameInput& frame() { return current_; }
    // Puts the pointer where the pass asked, in the frame and on the display.
    void applyPointer(const PointerRequest& request);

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
    // The devices are the display's; the game reads them only through the
    // frames.
    bool keyPressed(int legacyKey) override { return display_ && display_->keyPressed(legacyKey); }
    void enableStickyKeys() override;
    void hideAndLockCursor() override;
    void mousePosition(int& x, int& y) override;
    void setMousePosition(int x, int y) override;
    int mouseWheel() override { return display_ ? display_->mouseWheel() : 0; }
    void setMouseWheel(int position) override;
    double time() override;
    GamepadState gamepad() override { return display_ ? display_->gamepad() : GamepadState{}; }
    bool fullScreen() override { return display_ && display_->fullScreen(); }
    void setFullScreen(bool on) override {
        if (display_) display_->setFullScreen(on);
    }
    void resizeWindow(int width, int height) override {
        if (display_) display_->resizeWindow(width, height);
    }
    std::vector<std::pair<int, int>> videoModeSizes() override {
        return display_ ? display_->videoModeSizes() : std::vector<std::pair<int, int>>{};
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
    double clock_ = 0;     // seconds, the sum of the frames' dt
    FrameInput record_;    // the frame as it began: what a sink gets
    FrameInput current_;   // the frame as the pass reads it
    int width_ = 0, height_ = 0;  // the size asked for, without a display
};

}  // namespace quorvel::platform
