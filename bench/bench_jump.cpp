// Hitches and memory over whole jumps: the world built as the game builds
// it, in a hidden 1280x720 window, then three scripted jumps through the
// game's own main-loop pass, each from the home screen through both Earth
// level switches to a landing, with a new round between them set up as
// "play again" does (teardown, fresh record, setup). Every pass is timed on
// the wall clock with glFinish, so a frame that does extra work (a level
// switch, an upload) shows against the frames around it.
//
// Prints, per jump, the frames, the median and the worst frame against the
// median of the 20 frames around it, and the resident memory after it; then
// the two figures the performance work is judged by:
//   worst frame/local median: H   (over every frame of the three jumps but
//                                  the process's first, which is start-up)
//   rss growth: G %               (after the third jump against after the first)
//
//   cd <checkout> && xvfb-run -a -s "-screen 0 1280x720x24" build/bench_jump [seconds per pass, 0.05]
#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchFigures.h"
#include "app/input/KeyMap.h"
#include "app/frame/MainLoop.h"
#include "app/frame/Round.h"
#include "app/world/World.h"
#include "scene/Astronaut.h"
#include "platform/GlLoader.h"
#include "platform/HugePageHeap.h"
#include "platform/FrameInputBackend.h"
#include "platform/Platform.h"
#include "platform/ScriptedBackend.h"
#include "platform/ScriptedFrames.h"
#include "app/state/GameState.h"

using namespace quorvel;
using bench::Clock;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
double frameSeconds = 0.05;  // scripted game time per pass; the first argument changes it
constexpr float kCruiseFallSpeed = 190;  // fast, short of the flat spin
constexpr int kLocalFrames = 20;         // the neighbourhood a frame is judged against
constexpr int kPassLimit = 4000;         // per phase of a jump, in case a jump goes wrong

// One jump through the main loop, on frames of the scripted player; the
// loop's clock starts with the jump.
struct Jump {
    Jump(platform::ScriptedFrames& p, platform::FrameInputBackend& f) : player(p), frames(f), loop(f) {}

    platform::ScriptedFrames& player;
    platform::FrameInputBackend& frames;
    app::MainLoop loop;
    std::vector<double> frameMs;
    std::vector<int> switchFrames;  // where the Earth level changed

    void pass() {
        const bool medium = app::gameState.earthMediumCreated, high = app::gameState.earthHighCreated;
        const auto start = Clock::now();
        loop.runPass();
        glFinish();
        frameMs.push_back(bench::millisecondsSince(start));
        if (medium != app::gameState.earthMediumCreated || high != app::gameState.earthHighCreated)
            switchFrames.push_back(static_cast<int>(frameMs.size()) - 1);
    }
    template <typename Condition>
    void holdUntil(app::Key key, Condition condition) {
        player.held[key] = frames.frame().keys[key] = platform::KeyState::Held;
        for (int n = 0; !condition() && n < kPassLimit; ++n) pass();
        player.held.erase(key);
        frames.frame().keys.erase(key);
        pass();
    }
    void tap(app::Key key) { frames.frame().keys[key] = platform::KeyState::Tapped; }

    // Home screen, Enter, the clear lane (far left, bottom), cruise speed,
    // the fall to the landing band, Enter, a second of the win screen.
    void play() {
        const app::GameState& g = app::gameState;
        for (int n = 0; n < 20; ++n) pass();
        tap(app::kKeyEnter);
        pass();
        holdUntil(app::kKeyA, [] { return scene::Astronaut::lateralOffset <= -166; });
        holdUntil(app::kKeyS, [] { return scene::Astronaut::verticalOffset <= -126; });
        holdUntil(app::kKeyK, [&] { return g.fallSpeed >= kCruiseFallSpeed; });
        for (int n = 0; !g.inLandingBand && !g.gameOver && n < kPassLimit; ++n) pass();
        tap(app::kKeyEnter);
        for (int n = 0; n < 20; ++n) pass();
    }
};

// Frame i against the median of the kLocalFrames frames around it (itself left out).
double localRatio(const std::vector<double>& ms, int i) {
    const int n = static_cast<int>(ms.size());
    const int from = std::max(0, std::min(i - kLocalFrames / 2, n - kLocalFrames - 1));
    std::vector<double> around;
    for (int k = from; k < n && static_cast<int>(around.size()) < kLocalFrames; ++k)
        if (k != i) around.push_back(ms[static_cast<size_t>(k)]);
    if (around.empty()) return 0;
    std::nth_element(around.begin(), around.begin() + around.size() / 2, around.end());
    return ms[static_cast<size_t>(i)] / around[around.size() / 2];
}

double worstLocalRatio(const std::vector<double>& ms, int& worstAt) {
    double worst = 0;
    for (int i = 0; i < static_cast<int>(ms.size()); ++i) {
        const double ratio = localRatio(ms, i);
        if (ratio > worst) worst = ratio, worstAt = i;
    }
    return worst;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    platform::useHugePageHeap();  // as the game's main does first
    if (argc > 1) frameSeconds = std::max(0.01, std::atof(argv[1]));
    platform::Backend& display = platform::backend();
    if (!platform::init() || !platform::openWindow(kWidth, kHeight, platform::WindowMode::Hidden) ||
        !platform::loadGlEntryPoints()) {
        std::fprintf(stderr, "bench_jump needs an X display with OpenGL (run it under xvfb-run)\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::ScriptedBackend script(&display);
    script.setWindowSize(kWidth, kHeight);
    platform::ScriptedFrames player;  // the pointer at the window's centre
    player.dt = frameSeconds;
    player.mouseX = kWidth / 2, player.mouseY = kHeight / 2;
    platform::FrameInputBackend frames(&script, player);
    platform::setBackend(&frames);

    app::GameState& g = app::gameState;
    g.windowWidth = kWidth;
    g.windowHeight = kHeight;
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.14f, 0.25f, 0.43f, 0.0f);
    app::setupWorld();

    std::printf("quorvel jump benchmark: %dx%d hidden window, scripted %.0f ms passes, 3 jumps\n", kWidth, kHeight,
                frameSeconds * 1000);
    std::fflush(stdout);
    double worstOverall = 0;
    long rssAfter[3] = {};
    frames.start();
    app::GamepadKeys pad;
    for (int round = 0; round < 3; ++round) {
        if (round > 0) {
            app::Controls controls(frames.frame(), pad);
            app::startNewRound(controls);
            frames.applyPointer(controls.pointerRequest());
        }
        frames.restartClock();
        Jump jump{player, frames};
        jump.play();
        rssAfter[round] = bench::residentKiB();
        // The process's very first pass compiles llvmpipe's shader variants;
        // it belongs to start-up (bench_startup's first home frame), and is
        // shown apart rather than judged against the frames after it.
        if (round == 0) {
            std::printf("first pass of the process (shader compilation): %.1f ms\n", jump.frameMs.front());
            jump.frameMs.front() = jump.frameMs[1];
        }
        int worstAt = 0;
        const double worst = worstLocalRatio(jump.frameMs, worstAt);
        worstOverall = std::max(worstOverall, worst);
        std::printf("jump %d: %zu frames, %s, median %.1f ms, worst %.1f ms at frame %d (%.2fx local median), "
                    "switches at frames %d (%.2fx) and %d (%.2fx), rss %ld MB\n",
                    round + 1, jump.frameMs.size(), g.won ? "won" : "not won", median(jump.frameMs),
                    jump.frameMs[static_cast<size_t>(worstAt)], worstAt, worst,
                    jump.switchFrames.size() > 0 ? jump.switchFrames[0] : -1,
                    jump.switchFrames.size() > 0 ? localRatio(jump.frameMs, jump.switchFrames[0]) : 0,
                    jump.switchFrames.size() > 1 ? jump.switchFrames[1] : -1,
                    jump.switchFrames.size() > 1 ? localRatio(jump.frameMs, jump.switchFrames[1]) : 0,
                    rssAfter[round] / 1024);
        std::fflush(stdout);
    }
    std::printf("worst frame/local median: %.2f\n", worstOverall);
    std::printf("rss growth: %.1f %%\n", 100.0 * (rssAfter[2] - rssAfter[0]) / static_cast<double>(rssAfter[0]));
    std::fflush(stdout);

    frames.stop();
    app::teardownWorld();
    app::releaseWorldResources();
    platform::setBackend(&display);
    platform::terminate();
    return 0;
}
