// The assembled game world on the test context: a fixture that builds the
// real world with setupWorld (real models, images, shaders and sounds from
// the checkout) behind a scripted backend, runs frames through the game's
// own passes and tears the world down again, leaving the GL state and the
// game state as it found them.
#pragma once

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

#include "ScriptedPlay.h"
#include "app/draw/FramePicture.h"
#include "platform/Platform.h"
#include "platform/ScriptedBackend.h"
#include "render/Math.h"
#include "app/state/GameState.h"
#include "support/Fixtures.h"
#include "support/HandedInput.h"

namespace quorvel::testing {

// Forwards every call to the scripted backend and notes the calls that
// setup's order is about (mouse placement and cursor locking).
class CallLog final : public platform::Backend {
public:
    explicit CallLog(platform::Backend& inner) : inner_(inner) {}
    std::vector<std::string> calls;

    bool init() override { return inner_.init(); }
    void terminate() override { inner_.terminate(); }
    bool primaryVideoMode(int& w, int& h) override { return inner_.primaryVideoMode(w, h); }
    bool openWindow(int w, int h, platform::WindowMode mode) override { return inner_.openWindow(w, h, mode); }
    void setWindowTitle(const char* title) override {
        calls.push_back(std::string("title ") + title);
        inner_.setWindowTitle(title);
    }
    bool windowOpened() override { return inner_.windowOpened(); }
    void windowSize(int& w, int& h) override { inner_.windowSize(w, h); }
    void swapBuffers() override { inner_.swapBuffers(); }
    void swapInterval(int interval) override { inner_.swapInterval(interval); }
    void* procAddress(const char* name) override { return inner_.procAddress(name); }
    bool keyPressed(int key) override { return inner_.keyPressed(key); }
    void enableStickyKeys() override {
        calls.push_back("sticky keys");
        inner_.enableStickyKeys();
    }
    void hideAndLockCursor() override {
        calls.push_back("hide cursor");
        inner_.hideAndLockCursor();
    }
    void mousePosition(int& x, int& y) override { inner_.mousePosition(x, y); }
    void setMousePosition(int x, int y) override {
        calls.push_back("mouse " + std::to_string(x) + " " + std::to_string(y));
        inner_.setMousePosition(x, y);
    }
    int mouseWheel() override { return inner_.mouseWheel(); }
    void setMouseWheel(int position) override { inner_.setMouseWheel(position); }
    double time() override { return inner_.time(); }
    platform::UploadContext* uploadContext() override {
        return withholdUploadContext ? nullptr : inner_.uploadContext();
    }
    // As a system that gives no second context.
    bool withholdUploadContext = false;

private:
    platform::Backend& inner_;
};

class GameWorldTest : public ::testing::Test {
protected:
    // The hidden test window's size; the world is laid out for it.
    static constexpr int kWidth = 640, kHeight = 480;

    void SetUp() override;
    void TearDown() override;

    // One frame in the main loop's order without the player frame, the
    // options screen, the buffer swap and the loop's own error report, with
    // `input` as the frame's controls: the rules (option HUD, physics, frame
    // update, contacts, overlay rules), then the scene and the overlay. The
    // frame's picture stays in `picture`.
    void runFrame(double dt);
    // The overlay's part of that: its rules with `input`, then its draw.
    void overlayFrame(double dt);
    // The scene's part: the render pass with the last picture.
    void renderFrame();
    // The real main loop over handed-in frames from now on (ScriptedPlay.h),
    // in front of the test's display until the test ends.
    ScriptedPlay& startPlay(double frameSeconds, double firstSeconds = 0);
    // Tears the world down now (TearDown then leaves it alone).
    void teardownNow();

    // The texture name bound to GL_TEXTURE_2D on a unit.
    static GLuint boundTexture(int unit);
    // A float uniform of a linked program, read back from GL.
    static std::vector<float> uniform(GLuint program, const char* name, int components);
    static void clearGlErrors();

    app::GameState& game = app::gameState;
    HandedInput input;
    app::FramePicture picture;
    std::unique_ptr<platform::ScriptedBackend> script;
    std::unique_ptr<CallLog> log;
    std::unique_ptr<ScriptedPlay> player;

private:
    std::unique_ptr<WorkingDirectoryScope> assetRoot_;  // the game reads its assets relative to it
    app::GameState saved_;
    platform::Backend* display_ = nullptr;
    bool tornDown_ = false;
};

bool sameMatrix(const Mat4& a, const Mat4& b, float tolerance = 0);

}  // namespace quorvel::testing
