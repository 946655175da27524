/*
 * Swaps the global game state and the platform backend for test versions around each test, then
 * builds the world on top of them. Backend calls go through the log to the script, which is built
 * over the real display. Frames pass one picture from the rules to the draw passes, so a redraw
 * reuses whatever the last frame left there. Teardown undoes the setup largely in reverse.
 */
#include "WorldFixture.h"

#include <cmath>
#include <cstdlib>

#include "app/draw/Passes.h"
#include "app/frame/FrameUpdate.h"
#include "app/frame/OptionHud.h"
#include "app/frame/OverlayRules.h"
#include "app/world/World.h"
#include "physics/PhysicsWorld.h"

namespace quorvel::testing {

void GameWorldTest::SetUp() {
    // No sound card on the test machines; the dummy device still plays.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    assetRoot_ = std::make_unique<WorkingDirectoryScope>(sourceDirectory());
    // The member refers to the global state, so this copy is what TearDown puts back.
    saved_ = game;
    game = app::GameState();
    game.windowWidth = kWidth;
    game.windowHeight = kHeight;

    display_ = &platform::backend();
    script = std::make_unique<platform::ScriptedBackend>(display_);
    script->setWindowSize(kWidth, kHeight);
    script->moveMouse(3, 4);  // anywhere but the centre
    log = std::make_unique<CallLog>(*script);
    platform::setBackend(log.get());

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(0, 0, kWidth, kHeight);
    clearGlErrors();
    app::setupWorld();
    input.frame.mouseX = kWidth / 2;  // where setup put the pointer
    input.frame.mouseY = kHeight / 2;
}

void GameWorldTest::TearDown() {
    // The player was built on the log, so it goes while the log is still the backend.
    player.reset();
    if (!tornDown_) app::teardownWorld();
    glUseProgram(0);
    // The attribute stack covers neither the program nor the framebuffer binding; the pop also
    // restores the draw buffer, which belongs to the bound framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPopAttrib();
    clearGlErrors();
    platform::setBackend(display_);
    game = saved_;
    assetRoot_.reset();
}

ScriptedPlay& GameWorldTest::startPlay(double frameSeconds, double firstSeconds) {
    // Assignment alone would construct the new player while the old one still existed.
    player.reset();
    player = std::make_unique<ScriptedPlay>(*log, frameSeconds, firstSeconds);
    return *player;
}

void GameWorldTest::teardownNow() {
    app::teardownWorld();
    tornDown_ = true;
}

void GameWorldTest::runFrame(double dt) {
    picture = app::FramePicture();
    app::optionHudPass(dt, input.controls, picture);
    // A pause or the home screen stops only the physics step; the frame update and contact check
    // still run.
    if (!game.options.paused && !game.homeScreen) physics::stepPhysics(game.physics, dt);
    app::updateFrame(dt, input.controls);
    physics::checkContacts(game.physics, game.collisionPending);
    app::overlayRules(dt, input.controls, picture);
    app::renderPass(picture);
    app::overlayPass(picture);
}

void GameWorldTest::overlayFrame(double dt) {
    picture = app::FramePicture();
    app::overlayRules(dt, input.controls, picture);
    app::overlayPass(picture);
}

void GameWorldTest::renderFrame() { app::renderPass(picture); }

GLuint GameWorldTest::boundTexture(int unit) {
    GLint active = 0, name = 0;
    // The binding query answers for the active unit only, so that unit is switched and then
    // restored.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(GL_TEXTURE0 + unit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    glActiveTexture(static_cast<GLenum>(active));
    return static_cast<GLuint>(name);
}

std::vector<float> GameWorldTest::uniform(GLuint program, const char* name, int components) {
    // Room for a 4x4 matrix: components must not exceed 16. A missing uniform fails the test and
    // yields zeros.
    float values[16] = {};
    const GLint location = glGetUniformLocation(program, name);
    EXPECT_GE(location, 0) << name << " is not a live uniform";
    if (location >= 0) glGetUniformfv(program, location, values);
    return std::vector<float>(values, values + components);
}

void GameWorldTest::clearGlErrors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

bool sameMatrix(const Mat4& a, const Mat4& b, float tolerance) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > tolerance) return false;
    return true;
}

}  // namespace quorvel::testing
