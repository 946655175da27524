// Frame cost of the real game: the world built as the game builds it, in a
// hidden window, then the frame passes run with a scripted clock and input
// so every run plays the same frames. Times updateFrame, renderPass and
// overlayPass separately, per frame, and prints the memory the world takes.
//
// The figure that matters is the falling frame against the empty frame
// (clear and swap only) of the same run: the machine is shared and its speed
// drifts, so every played falling frame is followed by one empty frame and
// the two medians are compared. Then the last falling frame is held still
// and drawn again with one layer left out at a time, the configurations in
// rotating order, to show what share of the frame each layer takes.
//
// Needs an X display (llvmpipe renders); the assets are read relative to the
// working directory:
//   cd <checkout> && xvfb-run -a -s "-screen 0 1280x720x24" build/bench_frame [frames]
#include <GL/glew.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include "BenchFigures.h"
#include "app/frame/KeyMap.h"
#include "app/draw/Passes.h"
#include "app/world/World.h"
#include "effects/ParticleBatch.h"
#include "physics/Astronaut.h"
#include "physics/PhysicsWorld.h"
#include "platform/GlLoader.h"
#include "platform/HugePageMalloc.h"
#include "platform/Platform.h"
#include "platform/ScriptedBackend.h"
#include "state/GameState.h"

using namespace quorvel;
using bench::Clock;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kFrameSeconds = 1.0 / 20;  // what llvmpipe manages on two cores

struct PassTimes {
    std::vector<double> update, render, overlay, whole, empty;
    std::vector<double> wholeCpu, emptyCpu;  // processor time, all threads
};

// Processor time of the whole process in milliseconds: the main thread and
// llvmpipe's rasteriser threads together. Unlike the wall clock it hardly
// moves when other work shares the cores, so the layer shares use it.
double processMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// What the window costs with nothing drawn: clear, swap, and the wait for
// both to be done.
void emptyFrame(PassTimes& times) {
    const double cpuStart = processMilliseconds();
    const auto start = Clock::now();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    platform::swapBuffers();
    glFinish();
    times.empty.push_back(bench::millisecondsSince(start));
    times.emptyCpu.push_back(processMilliseconds() - cpuStart);
}

// One pass of the main loop, each stage timed; glFinish makes the GL work of
// a stage count against it rather than against the next one.
void timedFrame(platform::ScriptedBackend& script, double& previous, PassTimes& times) {
    app::GameState& g = app::gameState;
    const double cpuStart = processMilliseconds();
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
    glFinish();
    times.whole.push_back(bench::millisecondsSince(frameStart));
    times.wholeCpu.push_back(processMilliseconds() - cpuStart);
    emptyFrame(times);
}

// The frame held still: the render pass and the overlay of the last played
// frame, drawn again with some layers taken out of the game state for the
// one drawing and put back afterwards.
enum Layer { kSkyBox, kMoonAndObstacles, kParticles, kLensFlare, kAstronaut, kEarth, kOverlay, kLayerCount };
const char* const kLayerNames[kLayerCount] = {"sky box",   "Moon + obstacles", "particles", "lens flare",
                                              "astronaut", "Earth",            "overlay"};

struct Sample {
    double wallMs, cpuMs;
};

Sample heldFrame(const std::vector<bool>& without) {
    app::GameState& g = app::gameState;
    std::vector<scene::SceneObject*> skybox, world, flare;
    effects::ParticleStreams particles;
    scene::Astronaut* astronaut = g.astronaut;
    if (without[kSkyBox]) std::swap(skybox, g.skyboxList);
    if (without[kLensFlare]) std::swap(flare, g.flareList);
    if (without[kParticles]) std::swap(particles, g.particleStreams);
    if (without[kAstronaut]) g.astronaut = nullptr;
    if (without[kMoonAndObstacles] || without[kEarth]) {
        world = g.worldObjectList;  // the Earth is last
        std::vector<scene::SceneObject*> kept;
        for (size_t i = 0; i < world.size(); ++i) {
            const bool earth = i + 1 == world.size();
            if (earth ? !without[kEarth] : !without[kMoonAndObstacles]) kept.push_back(world[i]);
        }
        g.worldObjectList = kept;
    }

    const double cpuStart = processMilliseconds();
    const auto start = Clock::now();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    app::renderPass();
    if (!without[kOverlay]) app::overlayPass(0);
    platform::swapBuffers();
    glFinish();
    const Sample sample{bench::millisecondsSince(start), processMilliseconds() - cpuStart};

    if (without[kSkyBox]) std::swap(skybox, g.skyboxList);
    if (without[kLensFlare]) std::swap(flare, g.flareList);
    if (without[kParticles]) std::swap(particles, g.particleStreams);
    g.astronaut = astronaut;
    if (without[kMoonAndObstacles] || without[kEarth]) g.worldObjectList = world;
    return sample;
}

// Median of each configuration over the rounds: the whole held frame, the
// frame without each layer, and nothing drawn at all. A layer's share is
// the processor time leaving it out saves.
void printLayerShares(int rounds) {
    const std::vector<bool> none(kLayerCount, false);
    std::vector<std::vector<bool>> configurations{none};
    for (int layer = 0; layer < kLayerCount; ++layer) {
        configurations.push_back(none);
        configurations.back()[layer] = true;
    }
    configurations.push_back(std::vector<bool>(kLayerCount, true));
    const size_t n = configurations.size();
    std::vector<std::vector<double>> wall(n), cpu(n);
    for (int round = 0; round < rounds; ++round)
        for (size_t k = 0; k < n; ++k) {
            const size_t c = (k + static_cast<size_t>(round)) % n;
            const Sample sample = heldFrame(configurations[c]);
            wall[c].push_back(sample.wallMs);
            cpu[c].push_back(sample.cpuMs);
        }
    const double whole = median(cpu.front()), bare = median(cpu.back());
    std::printf("held falling frame, %d rounds, medians: whole %.2f ms wall, %.2f ms processor; "
                "nothing drawn %.2f ms wall, %.2f ms processor\n",
                rounds, median(wall.front()), whole, median(wall.back()), bare);
    std::printf("  %-18s %14s %7s\n", "layer", "processor ms", "share");
    auto row = [&](const char* name, double ms) { std::printf("  %-18s %14.2f %6.1f%%\n", name, ms, 100 * ms / whole); };
    row("clear + swap", bare);
    for (int layer = 0; layer < kLayerCount; ++layer)
        row(kLayerNames[layer], whole - median(cpu[static_cast<size_t>(layer) + 1]));
}

}  // namespace

int main(int argc, char** argv) {
    platform::restartWithHugePageMalloc(argv);  // as the game starts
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
    bench::printSummary("falling: empty frame", falling.empty);
    std::printf("particles after the run      %zu (4 streams), %u GPU records drawn for %u alive, "
                "objects rendered last frame %d\n",
                particles, g.particleBatch ? g.particleBatch->records().windowSize() : 0,
                g.particleBatch ? g.particleBatch->records().liveRecords() : 0, g.objectsRendered);
    std::printf("RSS: start %ld KiB, after setup %ld KiB, after frames %ld KiB\n", rssAtStart, rssAfterSetup,
                rssAfterFrames);
    printLayerShares(std::max(5, frames / 10));

    std::printf("processor time, medians: falling frame %.2f ms, empty frame %.2f ms, falling/empty %.1f\n",
                median(falling.wholeCpu), median(falling.emptyCpu),
                median(falling.wholeCpu) / median(falling.emptyCpu));
    const double emptyMs = median(falling.empty), fallingMs = median(falling.whole);
    std::printf("empty frame: %.2f ms\n", emptyMs);
    std::printf("falling frame: %.2f ms\n", fallingMs);
    std::printf("falling/empty: %.1f\n", fallingMs / emptyMs);
    std::fflush(stdout);

    app::teardownWorld();
    app::releaseWorldResources();
    platform::setBackend(&display);
    platform::terminate();
    return 0;
}
