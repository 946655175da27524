// A backend whose input and clock are set by a script, frame by frame, so the
// game's real frame functions run deterministically in tests.
//
// Keys follow GLFW's sticky-key rule: a key released since it was last read
// still reads pressed once. Window calls (swap, GL entry points) go to an
// optional display backend that owns a real context; without one they do
// nothing and the window counts as open until close() is called.
#pragma once

#include <map>

#include "platform/Platform.h"

namespace quorvel::platform {

class ScriptedBackend final : public Backend {
public:
    explicit ScriptedBackend(Backend* display = nullptr) : display_(display) {}

    // --- Script ---
    void press(int legacyKey);
    void release(int legacyKey);
    void tap(int legacyKey) {
        press(legacyKey);
        release(legacyKey);
    }
    void moveMouse(int x, int y) {
        mouseX_ = x;
        mouseY_ = y;
    }
    void scroll(int steps) { wheel_ += steps; }
    void setTime(double seconds) { time_ = seconds; }
    void advanceTime(double seconds) { time_ += seconds; }
    void setWindowSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void setGamepad(const GamepadState& state) { gamepad_ = state; }
    void close() { open_ = false; }
    int swapCount() const { return swaps_; }
    bool stickyKeys() const { return sticky_; }
    bool cursorLocked() const { return cursorLocked_; }

    // --- Backend ---
    bool init() override { return display_ ? display_->init() : true; }
    void terminate() override;
    bool primaryVideoMode(int& width, int& height) override;
    bool openWindow(int width, int height, WindowMode mode) override;
    void setWindowTitle(const char* title) override;
    bool windowOpened() override { return open_; }
    void windowSize(int& width, int& height) override {
        width = width_;
        height = height_;
    }
    void swapBuffers() override;
    void swapInterval(int interval) override;
    void* procAddress(const char* name) override;
    bool keyPressed(int legacyKey) override;
    void enableStickyKeys() override { sticky_ = true; }
    void hideAndLockCursor() override { cursorLocked_ = true; }
    void mousePosition(int& x, int& y) override {
        x = mouseX_;
        y = mouseY_;
    }
    void setMousePosition(int x, int y) override { moveMouse(x, y); }
    int mouseWheel() override { return wheel_; }
    void setMouseWheel(int position) override { wheel_ = position; }
    double time() override { return time_; }
    GamepadState gamepad() override { return gamepad_; }
    // Only noted: a script sets the size the window system would give.
    bool fullScreen() override { return fullScreen_; }
    void setFullScreen(bool on) override { fullScreen_ = on; }
    UploadContext* uploadContext() override { return display_ ? display_->uploadContext() : nullptr; }

private:
    enum class KeyState { Released, Pressed, Stuck };

    Backend* display_;  // not owned
    std::map<int, KeyState> keys_;
    bool sticky_ = false;
    bool cursorLocked_ = false;
    bool open_ = true;
    int mouseX_ = 0, mouseY_ = 0;
    int wheel_ = 0;
    double time_ = 0;
    int width_ = 1280, height_ = 720;
    int swaps_ = 0;
    GamepadState gamepad_;
    bool fullScreen_ = false;
};

}  // namespace quorvel::platform
