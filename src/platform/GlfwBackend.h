// The real backend: one GLFW 3 window with a compatibility-profile context.
#pragma once

#include <memory>

#include "platform/Platform.h"

struct GLFWwindow;

namespace quorvel::platform {

class GlfwBackend final : public Backend {
public:
    bool init() override;
    void terminate() override;
    bool primaryVideoMode(int& width, int& height) override;
    bool maxViewportSize(int& width, int& height) override;  // GlfwViewportProbe.cpp
    bool openWindow(int width, int height, WindowMode mode) override;
    void setWindowTitle(const char* title) override;
    bool windowOpened() override;
    void windowSize(int& width, int& height) override;
    void swapBuffers() override;
    void pollEvents() override;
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
    GamepadState gamepad() override { return gamepad_; }
    bool fullScreen() override;
    void setFullScreen(bool on) override;
    void resizeWindow(int width, int height) override;
    std::vector<std::pair<int, int>> videoModeSizes() override;
    UploadContext* uploadContext() override;  // GlfwUploadContext.cpp

private:
    static void onScroll(GLFWwindow* window, double xOffset, double yOffset);
    static void onPointerJump(GLFWwindow* window, int);
    // Moves the game's pointer by what GLFW's cursor moved since it was
    // last seen, after an event poll.
    void followPointer();
    // The first joystick GLFW's mapping database knows as a gamepad.
    void pollGamepad();
    void noteWindowSize();
    void rememberWindowedPlace(int width, int height, bool startedFullScreen);

    GLFWwindow* window_ = nullptr;  // owned; destroyed by terminate()
    std::unique_ptr<UploadContext> uploadContext_;  // made on first use; gone with terminate()
    bool uploadContextFailed_ = false;              // asked once per window
    double wheelPosition_ = 0;      // scroll steps accumulated since the last reset
    // The pointer as the game has it (window pixels). GLFW's cursor cannot
    // be it: glfwSetCursorPos does nothing while the window lacks focus (a
    // window without a window manager never has it; one that changes mode
    // may lose it for a moment), so a pointer the camera put back at a new
    // centre stayed at the old one and the view turned by their distance
    // every frame; and when the window gains focus or the pointer enters it,
    // GLFW's locked cursor jumps to where the real pointer crossed. The game's
    // pointer goes where it is put and moves by the cursor's movements only.
    double pointerX_ = 0, pointerY_ = 0;
    double cursorX_ = 0, cursorY_ = 0;  // GLFW's cursor when last seen
    bool cursorJumped_ = false;         // focus or crossing in this poll: no movement
    GamepadState gamepad_;          // as of the last event poll
    // The window's size as of the last event poll (pixels). GLFW asks the X
    // server afresh at every glfwGetWindowSize, so a window resized during
    // a pass would give the pass two sizes: the window-follow would keep
    // the old one and the camera, reading the new one with the mouse still
    // at the old centre, would turn by half the window.
    int width_ = 0, height_ = 0;
    // Where the window goes back to when it leaves full screen (pixels).
    int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
};

}  // namespace quorvel::platform
