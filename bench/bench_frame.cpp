// Frame cost of the real game: the world built as the game builds it, in a
// hidden window, then the frame passes run with a scripted clock and input
// so every run plays the same frames. Times updateFrame, renderPass and
// overlayPass separately, per frame, and prints the memory the world takes.
//
// Needs an X display (llvmpipe renders); the assets are read relative to the
// working directory:
//   cd <checkout> && xvfb-run -a -s "-screen 0 1280x720x24" build/bench_frame [frames]
#include <GL/glew.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchFigures.h"
#include "app/KeyMap.h"
#include "app/Passes.h"
#include "app/World.h"
#include "physics/PhysicsWorld.h"
#include "platform/GlLoader.h"
#include "platform/Platform.h"
#include "platform/ScriptedBackend.h"
#include "state/GameState.h"

using namespace quorvel;
using bench::Clock;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kFrameSeconds = 1.0 / 20;  // what llvmpipe manages on two cores

struct PassTimes {
    std::vector<double> update, render, overlay, whole;
};

// One pass of the main loop, each stage timed; glFinish makes the GL work of
// a stage count against it rather than against the next one.
void timedFrame(platform::ScriptedBackend& script, double& previous, PassTimes& times) {
    app::GameState& g = app::gameState;
    const auto frameStart = Clock::now();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    script.advanceTime(kFrameSeconds);
    const double now = platform::getTime();
    const double dt = now - previous;
    previous = now;
    app::optionHudPass(dt);
    if (!g.options.paused && !g.homeScreen) physics::stepPhysics(g.physics, dt);

    auto start = Clock::now();
    app::updateFrame(dt);
    times.update.push_back(bench::millisecondsSince(start));
    physics::checkContacts(g.physics, g.collisionPending);

    start = Clock::now();
    app::renderPass();
    glFinish();
    times.render.push_back(bench::millisecondsSince(start));

    start = Clock::now();
    app::overlayPass(dt);
    glFinish();
    times.overlay.push_back(bench::millisecondsSince(start));

    platform::swapBuffers();
    times.whole.push_back(bench::millisecondsSince(frameStart));
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const long rssAtStart = bench::residentKiB();

    platform::Backend& display = platform::backend();
    if (!platform::init() || !platform::openWindow(kWidth, kHeight, platform::WindowMode::Hidden) ||
        !platform::loadGlEntryPoints()) {
        std::fprintf(stderr, "bench_frame needs an X display with OpenGL (run it under xvfb-run)\n");
        return 2;
    }
    platform::ScriptedBackend script(&display);
    platform::setBackend(&script);
    script.setWindowSize(kWidth, kHeight);
    script.moveMouse(kWidth / 2, kHeight / 2);

    app::GameState& g = app::gameState;
    g.windowWidth = kWidth;
    g.windowHeight = kHeight;
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.14f, 0.25f, 0.43f, 0.0f);

    auto start = Clock::now();
    app::setupWorld();
    const double setupMs = bench::millisecondsSince(start);
    const long rssAfterSetup = bench::residentKiB();

    double previous = 0;
    PassTimes home;
    for (int i = 0; i < 20; ++i) timedFrame(script, previous, home);

    // Leave the home screen: Enter is a tap, read in the next frame.
    script.tap(app::kKeyEnter);
    PassTimes falling;
    for (int i = 0; i < frames; ++i) timedFrame(script, previous, falling);
    const long rssAfterFrames = bench::residentKiB();
    size_t particles = g.particleStreams[0].size() * g.particleStreams.size();

    std::printf("quorvel frame benchmark: %dx%d hidden window, scripted %.0f ms frames, %d falling frames\n", kWidth,
                kHeight, kFrameSeconds * 1000, frames);
    std::printf("world setup                  %9.1f ms\n", setupMs);
    bench::printSummary("home: whole frame", home.whole);
    bench::printSummary("falling: updateFrame", falling.update);
    bench::printSummary("falling: renderPass", falling.render);
    bench::printSummary("falling: overlayPass", falling.overlay);
    bench::printSummary("falling: whole frame", falling.whole);
    std::printf("particles after the run      %zu (4 streams), objects rendered last frame %d\n", particles,
                g.objectsRendered);
    std::printf("RSS: start %ld KiB, after setup %ld KiB, after frames %ld KiB\n", rssAtStart, rssAfterSetup,
                rssAfterFrames);

    app::teardownWorld();
    platform::setBackend(&display);
    platform::terminate();
    return 0;
}
