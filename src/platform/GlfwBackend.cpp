/*
 * Runs one GLFW window and keeps its size, pointer, wheel and gamepad in members that the getters
 * read. An event poll first lets the callbacks flag a cursor jump or add to the wheel, then the
 * size and pointer are refreshed from GLFW, and swapBuffers() reads the gamepad as well. init()
 * has to come first, and openWindow() before the calls that act on the window. Full-screen changes
 * rely on a windowed place saved beforehand.
 */
#include "platform/GlfwBackend.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/LegacyKeys.h"

namespace quorvel::platform {

namespace {
void reportGlfwError(int code, const char* description) {
    std::fprintf(stderr, "glfw error %d: %s\n", code, description);
}
}  // namespace

bool GlfwBackend::init() {
    // GLFW accepts this before glfwInit, so a failing init is reported too.
    glfwSetErrorCallback(reportGlfwError);
    return glfwInit() == GLFW_TRUE;
}

void GlfwBackend::terminate() {
    // Its destructor destroys a GLFW window, which has to happen while the library is still up.
    uploadContext_.reset();
    uploadContextFailed_ = false;
    glfwTerminate();  // also destroys the window
    window_ = nullptr;
}

bool GlfwBackend::primaryVideoMode(int& width, int& height) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    // Without a monitor or mode, width and height stay as the caller had them.
    if (!mode) return false;
    width = mode->width;
    height = mode->height;
    return true;
}

bool GlfwBackend::openWindow(int width, int height, WindowMode mode) {
    // No version or profile is requested: the driver's default context is a
    // compatibility context, which the renderer needs for its fixed-function
    // calls beside the shaders. GLFW's default framebuffer has a depth buffer.
    glfwDefaultWindowHints();
    GLFWmonitor* monitor = nullptr;
    if (mode == WindowMode::Hidden)
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    else if (mode == WindowMode::FullScreen)
        monitor = glfwGetPrimaryMonitor();  // GLFW picks the closest video mode
    window_ = glfwCreateWindow(width, height, "", monitor, nullptr);
    if (!window_) return false;
    rememberWindowedPlace(width, height, mode == WindowMode::FullScreen);
    noteWindowSize();
    glfwMakeContextCurrent(window_);
    // The callbacks find this object through the user pointer, so it is set before they are
    // installed.
    glfwSetWindowUserPointer(window_, this);
    glfwSetScrollCallback(window_, onScroll);
    glfwSetCursorEnterCallback(window_, onPointerJump);
    glfwSetWindowFocusCallback(window_, onPointerJump);
    glfwGetCursorPos(window_, &cursorX_, &cursorY_);
    // Pointer and last seen cursor start equal, so the first poll adds only what moved since.
    pointerX_ = cursorX_, pointerY_ = cursorY_;
    return true;
}

void GlfwBackend::setWindowTitle(const char* title) {
    if (window_) glfwSetWindowTitle(window_, title);
}

bool GlfwBackend::windowOpened() { return window_ && !glfwWindowShouldClose(window_); }

void GlfwBackend::windowSize(int& width, int& height) {
    width = window_ ? width_ : 0;
    height = window_ ? height_ : 0;
}

void GlfwBackend::noteWindowSize() {
    if (window_) glfwGetWindowSize(window_, &width_, &height_);
}

void GlfwBackend::swapBuffers() {
    if (!window_) return;
    glfwSwapBuffers(window_);
    // The callbacks run inside this call; followPointer() has to come after it to see the jump
    // flag they set.
    glfwPollEvents();
    noteWindowSize();
    followPointer();
    // Only a swap refreshes the gamepad; pollEvents() leaves the last state standing.
    pollGamepad();
}

void GlfwBackend::pollEvents() {
    if (!window_) return;
    glfwPollEvents();
    noteWindowSize();
    followPointer();
}

void GlfwBackend::followPointer() {
    double x = 0, y = 0;
    glfwGetCursorPos(window_, &x, &y);
    // With the pointer at 400 and the cursor going from 900 to 905, the pointer becomes 405. After
    // a jump it stays at 400, and 905 is merely the base for the next poll.
    if (!cursorJumped_) pointerX_ += x - cursorX_, pointerY_ += y - cursorY_;
    cursorX_ = x, cursorY_ = y;
    cursorJumped_ = false;
}

void GlfwBackend::pollGamepad() {
    // The loops below copy by index, so both the counts and the order have to match GLFW's arrays.
    static_assert(GamepadState::kButtonCount == GLFW_GAMEPAD_BUTTON_LAST + 1, "same button order as GLFW");
    static_assert(GamepadState::kAxisCount == GLFW_GAMEPAD_AXIS_LAST + 1, "same axis order as GLFW");
    // Cleared first, so an unplugged gamepad reads as disconnected with nothing pressed.
    gamepad_ = GamepadState{};
    for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST; ++joystick) {
        GLFWgamepadstate state;
        if (!glfwJoystickIsGamepad(joystick) || !glfwGetGamepadState(joystick, &state)) continue;
        gamepad_.connected = true;
        for (int a = 0; a < GamepadState::kAxisCount; ++a) gamepad_.axes[a] = state.axes[a];
        for (int b = 0; b < GamepadState::kButtonCount; ++b) gamepad_.buttons[b] = state.buttons[b] == GLFW_PRESS;
        return;
    }
}

bool GlfwBackend::fullScreen() { return window_ && glfwGetWindowMonitor(window_); }

void GlfwBackend::setFullScreen(bool on) {
    // Returning when nothing changes also keeps a second switch to full screen from saving the
    // screen's own size as the windowed place.
    if (!window_ || on == fullScreen()) return;
    if (!on) {
        glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedWidth_, windowedHeight_, GLFW_DONT_CARE);
        return;
    }
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) return;
    // Read before the switch, because afterwards GLFW would report the full-screen place and size.
    glfwGetWindowPos(window_, &windowedX_, &windowedY_);
    glfwGetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

void GlfwBackend::resizeWindow(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) return;
    GLFWmonitor* monitor = glfwGetWindowMonitor(window_);
    if (!monitor) {
        glfwSetWindowSize(window_, width, height);
        return;
    }
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    // Stays full screen on the same monitor and keeps its refresh rate; GLFW takes the video mode
    // closest to the asked size.
    glfwSetWindowMonitor(window_, monitor, 0, 0, width, height, mode ? mode->refreshRate : GLFW_DONT_CARE);
}

std::vector<std::pair<int, int>> GlfwBackend::videoModeSizes() {
    std::vector<std::pair<int, int>> sizes;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    int count = 0;
    const GLFWvidmode* modes = monitor ? glfwGetVideoModes(monitor, &count) : nullptr;
    for (int i = 0; modes && i < count; ++i) {
        const std::pair<int, int> size{modes[i].width, modes[i].height};
        // A monitor lists one size several times with different refresh rates: 1920 x 1080 at 60
        // and at 144 Hz gives a single entry, at the place of the first.
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
    }
    return sizes;
}

void GlfwBackend::rememberWindowedPlace(int width, int height, bool startedFullScreen) {
    windowedWidth_ = width, windowedHeight_ = height;
    // For a windowed start these zeros are placeholders: setFullScreen(true) stores the real
    // position before setFullScreen(false) uses it.
    windowedX_ = windowedY_ = 0;
    if (!startedFullScreen) return;
    // A game started full screen leaves it for a window three quarters of
    // the screen when the asked size fills the screen anyway, centred.
    int screenWidth = 0, screenHeight = 0;
    if (!primaryVideoMode(screenWidth, screenHeight)) return;
    // On a 1920 x 1080 screen, an asked 1920 x 1080 becomes 1440 x 810 at (240, 135), while 1280 x
    // 720 is kept and goes to (320, 180). Both sides must fill the screen for the size to shrink.
    if (width >= screenWidth && height >= screenHeight) {
        windowedWidth_ = screenWidth * 3 / 4;
        windowedHeight_ = screenHeight * 3 / 4;
    }
    windowedX_ = (screenWidth - windowedWidth_) / 2;
    windowedY_ = (screenHeight - windowedHeight_) / 2;
}

void GlfwBackend::swapInterval(int interval) { glfwSwapInterval(interval); }

void* GlfwBackend::procAddress(const char* name) {
    // GLFW looks names up in the current context, so one must be current on the calling thread.
    return reinterpret_cast<void*>(glfwGetProcAddress(name));
}

bool GlfwBackend::keyPressed(int legacyKey) {
    const int key = glfwKeyForLegacyCode(legacyKey);
    if (!window_ || key == GLFW_KEY_UNKNOWN) return false;
    // With sticky keys on, reading a key that was pressed and already released uses the press up,
    // so a second call returns false.
    return glfwGetKey(window_, key) == GLFW_PRESS;
}

void GlfwBackend::enableStickyKeys() {
    if (window_) glfwSetInputMode(window_, GLFW_STICKY_KEYS, GLFW_TRUE);
}

void GlfwBackend::hideAndLockCursor() {
    if (!window_) return;
    glfwSetInputMode(window_, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    // Only the base is read again; the game's pointer stays put, so changing the cursor mode does
    // not count as movement.
    glfwGetCursorPos(window_, &cursorX_, &cursorY_);  // the locked cursor starts where the real one is
}

void GlfwBackend::mousePosition(int& x, int& y) {
    // Floor rounds the same way on both sides of zero: -0.5 gives -1, where a plain cast would
    // give 0 for everything between -1 and 1.
    x = static_cast<int>(std::floor(pointerX_));
    y = static_cast<int>(std::floor(pointerY_));
}

void GlfwBackend::setMousePosition(int x, int y) {
    pointerX_ = x, pointerY_ = y;
    if (!window_) return;
    glfwSetCursorPos(window_, x, y);  // the unlocked cursor goes there too, when the window has focus
    // Read back instead of assumed to be x, y: wherever the cursor really is becomes the base, so
    // the next poll adds only later movement.
    glfwGetCursorPos(window_, &cursorX_, &cursorY_);
}

// Fractions add up before rounding: two scrolls of 0.4 make 0.8, which reads as 1, though the
// first alone reads as 0.
int GlfwBackend::mouseWheel() { return static_cast<int>(std::lround(wheelPosition_)); }

void GlfwBackend::setMouseWheel(int position) { wheelPosition_ = position; }

double GlfwBackend::time() { return glfwGetTime(); }

// Called with the focus or the pointer's crossing, before GLFW reports the
// cursor where the crossing was.
void GlfwBackend::onPointerJump(GLFWwindow* window, int) {
    auto* self = static_cast<GlfwBackend*>(glfwGetWindowUserPointer(window));
    // Stays set until followPointer() clears it at the end of the poll, so all movement in that
    // poll is left out.
    if (self) self->cursorJumped_ = true;
}

void GlfwBackend::onScroll(GLFWwindow* window, double, double yOffset) {
    auto* self = static_cast<GlfwBackend*>(glfwGetWindowUserPointer(window));
    if (self) self->wheelPosition_ += yOffset;
}

}  // namespace quorvel::platform
