// The upload context: a hidden 1 x 1 window whose context shares the game
// window's objects. GLFW creates windows on the main thread only, so it is
// made there, on first use; making its context current is allowed on any
// thread.
#include <GLFW/glfw3.h>

#include "platform/GlfwBackend.h"

namespace quorvel::platform {

namespace {

class GlfwUploadContext final : public UploadContext {
public:
    explicit GlfwUploadContext(GLFWwindow* window) : window_(window) {}
    ~GlfwUploadContext() override { glfwDestroyWindow(window_); }
    void makeCurrent() override { glfwMakeContextCurrent(window_); }
    void release() override { glfwMakeContextCurrent(nullptr); }

private:
    GLFWwindow* window_;  // owned
};

}  // namespace

UploadContext* GlfwBackend::uploadContext() {
    if (uploadContext_ || uploadContextFailed_ || !window_) return uploadContext_.get();
    // The same default context as the window's (see openWindow), sharing it.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* hidden = glfwCreateWindow(1, 1, "", nullptr, window_);
    glfwDefaultWindowHints();
    if (hidden)
        uploadContext_ = std::make_unique<GlfwUploadContext>(hidden);
    else
        uploadContextFailed_ = true;
    return uploadContext_.get();
}

}  // namespace quorvel::platform
