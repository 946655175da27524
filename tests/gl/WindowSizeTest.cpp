// The window size the game reads in a pass is one size, however often and
// whenever the window is resized from outside: the window-follow and the
// camera read it at different moments of the pass, and when they saw two
// sizes the camera took the old mouse centre for a movement and turned
// away from the astronaut until R. Here the test window (the real GLFW
// backend) is resized by another X client right between the pass's reads,
// again and again, and the camera's view is checked after each pass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/frame/WindowFollow.h"
#include "platform/Platform.h"
#include "render/Math.h"
#include "scene/Camera.h"
#include "state/GameState.h"

namespace quorvel {
namespace {

constexpr const char* kTitle = "quorvel-window-size-check";
constexpr float kStartHorizontal = 3.1415927f;

// Resizes the test window as a window manager or a player would: from
// another connection to the X server, done by the time this returns.
bool resizeFromOutside(int width, int height) {
    const std::string command = std::string("xdotool search --name '^") + kTitle + "$' windowsize " +
                                std::to_string(width) + " " + std::to_string(height) + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

TEST(WindowSize, APassSeesOneSizeAndTheCameraKeepsItsViewThroughRepeatedResizes) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xdotool";
    platform::Backend& window = platform::backend();  // the test tier's real GLFW window
    window.setWindowTitle(kTitle);
    int width = 0, height = 0;
    window.windowSize(width, height);
    const int startWidth = width, startHeight = height;

    app::GameState& g = app::gameState;
    const app::GameState saved = g;
    g.windowWidth = width, g.windowHeight = height;
    g.altimeter = nullptr;
    scene::Camera camera(Mat4(1.0f), nullptr);
    window.setMousePosition(width / 2, height / 2);
    camera.update(0.016, 0, 0);
    ASSERT_FLOAT_EQ(camera.horizontalAngle(), kStartHorizontal);

    const int sizes[][2] = {{320, 200}, {startWidth, startHeight}, {400, 300}, {256, 256}, {startWidth, startHeight}};
    for (const auto& size : sizes) {
        const int pass = static_cast<int>(&size - sizes);
        app::followWindow(g);  // the pass begins with the size of the last poll
        ASSERT_TRUE(resizeFromOutside(size[0], size[1])) << pass;
        window.windowSize(width, height);
        EXPECT_EQ(width, g.windowWidth) << pass << ": the size changed inside the pass";
        EXPECT_EQ(height, g.windowHeight) << pass;
        camera.update(0.016, 0, 0);
        window.swapBuffers();  // the events of the resize are processed here
        app::followWindow(g);  // the next pass takes the new size and centre
        camera.update(0.016, 0, 0);
        EXPECT_EQ(g.windowWidth, size[0]) << pass;
        EXPECT_EQ(g.windowHeight, size[1]) << pass;
        EXPECT_FLOAT_EQ(camera.horizontalAngle(), kStartHorizontal) << pass << ": the view turned";
        EXPECT_FLOAT_EQ(camera.verticalAngle(), 0) << pass << ": the view tilted";
    }
    g = saved;
}

}  // namespace
}  // namespace quorvel
