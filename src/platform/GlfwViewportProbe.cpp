// GL's largest viewport, asked before the game's window exists.
//
// A window may not be larger than the viewport GL can draw into, but that
// limit is a property of a context, and the game needs it to choose the size
// of the window that will carry its context. So a hidden 1 x 1 window with
// the same default context is opened just for the question and destroyed
// again; the game's own window is opened afterwards as before.
#include <GLFW/glfw3.h>

#include "platform/GlfwBackend.h"

namespace quorvel::platform {

bool GlfwBackend::maxViewportSize(int& width, int& height) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* probe = glfwCreateWindow(1, 1, "", nullptr, nullptr);  // owned here; destroyed below
    glfwDefaultWindowHints();
    if (!probe) return false;
    GLFWwindow* previous = glfwGetCurrentContext();
    glfwMakeContextCurrent(probe);
    GLint dims[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    glfwMakeContextCurrent(previous);
    glfwDestroyWindow(probe);
    if (dims[0] <= 0 || dims[1] <= 0) return false;
    width = dims[0];
    height = dims[1];
    return true;
}

}  // namespace quorvel::platform
