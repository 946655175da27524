#include "platform/GlfwBackend.h"

#include <GLFW/glfw3.h>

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
    glfwSetErrorCallback(reportGlfwError);
    return glfwInit() == GLFW_TRUE;
}

void GlfwBackend::terminate() {
    glfwTerminate();  // also destroys the window
    window_ = nullptr;
}

bool GlfwBackend::primaryVideoMode(int& width, int& height) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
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
    glfwMakeContextCurrent(window_);
    glfwSetWindowUserPointer(window_, this);
    glfwSetScrollCallback(window_, onScroll);
    return true;
}

void GlfwBackend::setWindowTitle(const char* title) {
    if (window_) glfwSetWindowTitle(window_, title);
}

bool GlfwBackend::windowOpened() { return window_ && !glfwWindowShouldClose(window_); }

void GlfwBackend::windowSize(int& width, int& height) {
    width = height = 0;
    if (window_) glfwGetWindowSize(window_, &width, &height);
}

void GlfwBackend::swapBuffers() {
    if (!window_) return;
    glfwSwapBuffers(window_);
    glfwPollEvents();
}

void GlfwBackend::swapInterval(int interval) { glfwSwapInterval(interval); }

void* GlfwBackend::procAddress(const char* name) {
    return reinterpret_cast<void*>(glfwGetProcAddress(name));
}

bool GlfwBackend::keyPressed(int legacyKey) {
    const int key = glfwKeyForLegacyCode(legacyKey);
    if (!window_ || key == GLFW_KEY_UNKNOWN) return false;
    return glfwGetKey(window_, key) == GLFW_PRESS;
}

void GlfwBackend::enableStickyKeys() {
    if (window_) glfwSetInputMode(window_, GLFW_STICKY_KEYS, GLFW_TRUE);
}

void GlfwBackend::hideAndLockCursor() {
    if (window_) glfwSetInputMode(window_, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
}

void GlfwBackend::mousePosition(int& x, int& y) {
    double cx = 0, cy = 0;
    if (window_) glfwGetCursorPos(window_, &cx, &cy);
    x = static_cast<int>(std::floor(cx));
    y = static_cast<int>(std::floor(cy));
}

void GlfwBackend::setMousePosition(int x, int y) {
    if (window_) glfwSetCursorPos(window_, x, y);
}

int GlfwBackend::mouseWheel() { return static_cast<int>(std::lround(wheelPosition_)); }

void GlfwBackend::setMouseWheel(int position) { wheelPosition_ = position; }

double GlfwBackend::time() { return glfwGetTime(); }

void GlfwBackend::onScroll(GLFWwindow* window, double, double yOffset) {
    auto* self = static_cast<GlfwBackend*>(glfwGetWindowUserPointer(window));
    if (self) self->wheelPosition_ += yOffset;
}

}  // namespace quorvel::platform
