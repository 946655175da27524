// The window size the game reads in a pass is one size, however often and
// whenever the window is resized from outside: the window-follow and the
// camera read it at different moments of the pass, and when they saw two
// sizes the camera took the old mouse centre for a movement and turned
// away from the astronaut until R. Here the test window (the real GLFW
// backend) is resized by another X client right between the pass's reads,
// again and again, and the camera's view is checked after each pass.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "app/frame/WindowFollow.h"
#include "app/input/Controls.h"
#include "platform/FrameInputBackend.h"
#include "platform/LiveInput.h"
#include "platform/Platform.h"
#include "render/Math.h"
#include "scene/Camera.h"
#include "app/state/GameState.h"

namespace quorvel {
namespace {

constexpr const char* kTitle = "quorvel-window-size-check";
constexpr float kStartHorizontal = 3.1415927f;

// Runs an xdotool command without the sanitizer build's preloads (which are
// the test's own); its output, or nothing when it failed.
std::optional<std::string> xdotool(const std::string& arguments) {
    FILE* out = popen(("env -u LD_PRELOAD timeout 10 xdotool " + arguments + " 2>&1").c_str(), "r");
    if (!out) return std::nullopt;
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    if (pclose(out) != 0) {
        std::fprintf(stderr, "xdotool %s: %s", arguments.c_str(), text.c_str());
        return std::nullopt;
    }
    return text;
}

// The test window's X id. Searching walks every window of the server, and
// the other GL tests' windows come and go on it meanwhile (a window gone
// mid-walk fails the search), so it is searched for until found, once.
std::string testWindowId(const char* title = kTitle) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const auto found = xdotool(std::string("search --sync --name '^") + title + "$'");
        if (found && !found->empty()) return found->substr(0, found->find('\n'));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
}

// Resizes the test window as a window manager or a player would: from
// another connection to the X server, done by the time this returns.
bool resizeFromOutside(const std::string& window, int width, int height) {
    return xdotool("windowsize " + window + " " + std::to_string(width) + " " + std::to_string(height)).has_value();
}

// The real window with the mouse as the game has it while playing: GLFW's
// locked cursor, a position only the game and the player move (the test
// window, hidden and without focus, would have GLFW ignore the placing).
class LockedMouse final : public platform::Backend {
public:
    explicit LockedMouse(platform::Backend& window) : window_(window) {}
    bool init() override { return window_.init(); }
    void terminate() override { window_.terminate(); }
    bool primaryVideoMode(int& w, int& h) override { return window_.primaryVideoMode(w, h); }
    bool openWindow(int w, int h, platform::WindowMode mode) override { return window_.openWindow(w, h, mode); }
    void setWindowTitle(const char* title) override { window_.setWindowTitle(title); }
    bool windowOpened() override { return window_.windowOpened(); }
    void windowSize(int& w, int& h) override { window_.windowSize(w, h); }
    void swapBuffers() override { window_.swapBuffers(); }
    void swapInterval(int interval) override { window_.swapInterval(interval); }
    void* procAddress(const char* name) override { return window_.procAddress(name); }
    bool keyPressed(int key) override { return window_.keyPressed(key); }
    void enableStickyKeys() override { window_.enableStickyKeys(); }
    void hideAndLockCursor() override {}
    void mousePosition(int& x, int& y) override { x = x_, y = y_; }
    void setMousePosition(int x, int y) override { x_ = x, y_ = y; }
    int mouseWheel() override { return 0; }
    void setMouseWheel(int) override {}
    double time() override { return window_.time(); }

private:
    platform::Backend& window_;
    int x_ = 0, y_ = 0;
};

TEST(WindowSize, APassSeesOneSizeAndTheCameraKeepsItsViewThroughRepeatedResizes) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xdotool";
    platform::Backend& real = platform::backend();  // the test tier's real GLFW window
    LockedMouse window(real);
    platform::setBackend(&window);
    // Whatever way the test ends, the tests after it get the real window and
    // the game record back.
    struct PutBack {
        platform::Backend& real;
        app::GameState saved;
        ~PutBack() { app::gameState = saved, platform::setBackend(&real); }
    } putBack{real, app::gameState};
    window.setWindowTitle(kTitle);
    const std::string windowId = testWindowId();
    ASSERT_FALSE(windowId.empty()) << "the test window is not on the X server";
    int width = 0, height = 0;
    window.windowSize(width, height);
    const int startWidth = width, startHeight = height;

    app::GameState& g = app::gameState;
    g.windowWidth = width, g.windowHeight = height;
    g.altimeter = nullptr;
    scene::Camera camera(Mat4(1.0f), nullptr);
    window.setMousePosition(width / 2, height / 2);
    // The live frames of the window, and the camera's look with the frame's
    // pointer, sent back to the device as the main loop does.
    platform::LiveInput live(window);
    platform::FrameInputBackend frames(&window, live);
    frames.start();
    app::GamepadKeys pad;
    const auto look = [&](app::Controls& controls) {
        const scene::PointerMoves moves =
            camera.look(0, {controls.mouseX(), controls.mouseY(), controls.wheel()}, g.windowWidth, g.windowHeight);
        if (moves.toCentre) controls.moveCursor(g.windowWidth / 2, g.windowHeight / 2);
        frames.applyPointer(controls.pointerRequest());
    };
    app::Controls first(frames.frame(), pad);
    look(first);
    ASSERT_FLOAT_EQ(camera.horizontalAngle(), kStartHorizontal);

    const int sizes[][2] = {{320, 200}, {startWidth, startHeight}, {400, 300}, {256, 256}, {startWidth, startHeight}};
    for (const auto& size : sizes) {
        const int pass = static_cast<int>(&size - sizes);
        app::Controls controls(frames.frame(), pad);
        app::followWindow(g, controls);  // the pass begins with the size of the last poll
        ASSERT_TRUE(resizeFromOutside(windowId, size[0], size[1])) << pass;
        window.windowSize(width, height);
        EXPECT_EQ(width, g.windowWidth) << pass << ": the size changed inside the pass";
        EXPECT_EQ(height, g.windowHeight) << pass;
        look(controls);
        // The next pass takes the new size and centre as soon as the swap's
        // poll has the window system's word of it; on a loaded machine that
        // word may come a few passes late, and none of them may turn the view.
        for (int late = 0; late < 200; ++late) {
            frames.swapBuffers();  // the events of the resize are processed here
            app::Controls next(frames.frame(), pad);
            app::followWindow(g, next);
            look(next);
            if (g.windowWidth == size[0] && g.windowHeight == size[1]) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(g.windowWidth, size[0]) << pass;
        EXPECT_EQ(g.windowHeight, size[1]) << pass;
        EXPECT_FLOAT_EQ(camera.horizontalAngle(), kStartHorizontal) << pass << ": the view turned";
        EXPECT_FLOAT_EQ(camera.verticalAngle(), 0) << pass << ": the view tilted";
    }
    frames.stop();
    window.swapBuffers();  // the window back at its size for the tests after
}

// The pointer is where the game put it, then where the player moves it,
// whatever the focus: GLFW places no cursor in a window without focus, and
// a camera that put the pointer back at a new centre read it at the old one
// and turned by their distance every frame. The test window is hidden and
// never has the focus; the mouse is not moved meanwhile.
TEST(WindowSize, ThePointerReadsWhereTheGamePutItInAWindowWithoutFocus) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xdotool";
    // A title of its own: the other test resizes its window by title, maybe at the same time.
    constexpr const char* kOwnTitle = "quorvel-pointer-check";
    platform::Backend& window = platform::backend();
    window.setWindowTitle(kOwnTitle);
    const std::string windowId = testWindowId(kOwnTitle);
    int width = 0, height = 0;
    window.windowSize(width, height);
    const int startWidth = width, startHeight = height;
    const int places[][2] = {{width / 2, height / 2}, {0, 0}, {width - 1, 7}, {13, height / 3}};
    for (const auto& place : places) {
        window.setMousePosition(place[0], place[1]);
        window.swapBuffers();  // an event poll
        int x = -1, y = -1;
        window.mousePosition(x, y);
        EXPECT_EQ(x, place[0]);
        EXPECT_EQ(y, place[1]);
    }
    // A new size, and the pointer at its centre, as the window-follow puts it.
    ASSERT_TRUE(resizeFromOutside(windowId, 320, 200));
    window.swapBuffers();
    window.setMousePosition(160, 100);
    window.swapBuffers();
    int x = -1, y = -1;
    window.mousePosition(x, y);
    EXPECT_EQ(x, 160);
    EXPECT_EQ(y, 100);
    ASSERT_TRUE(resizeFromOutside(windowId, startWidth, startHeight));
    window.swapBuffers();
}

}  // namespace
}  // namespace quorvel
