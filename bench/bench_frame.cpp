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
// Then what carries over to a GPU, over a few steady falling frames of the
// main loop's own pass once the Earth's levels are prepared: draw calls,
// every GL call (counted by wrappers around the entry points, see
// glcount/GlCallCounter.h), GL state read back, samples and primitives
// (GL queries around the frame), bytes uploaded and the main thread's
// processor time outside GL; then the same frame at 2560x1440; then the
// same frame racing a ghost, once beside the astronaut and once flying
// below the view (its marker at the window's edge).
//
// Needs an X display (llvmpipe renders); the assets are read relative to the
// working directory:
//   cd <checkout> && xvfb-run -a -s "-screen 0 1280x720x24" build/bench_frame [frames]
#include <GL/glew.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include <GLFW/glfw3.h>

#include "BenchFigures.h"
#include "glcount/GlCallCounter.h"
#include "app/draw/FramePicture.h"
#include "app/draw/Passes.h"
#include "app/frame/FrameUpdate.h"
#include "app/frame/MainLoop.h"
#include "app/frame/OptionHud.h"
#include "app/frame/OverlayRules.h"
#include "app/frame/RecordKeeper.h"
#include "app/input/Controls.h"
#include "app/input/KeyMap.h"
#include "app/world/EarthPreparation.h"
#include "app/world/World.h"
#include "effects/ParticleBatch.h"
#include "scene/Astronaut.h"
#include "physics/PhysicsWorld.h"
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

// The display behind the frames: what the empty and the held frames swap,
// so that they use up none of the played frames.
platform::Backend* display = nullptr;

// What the window costs with nothing drawn: clear, swap, and the wait for
// both to be done.
void emptyFrame(PassTimes& times) {
    const double cpuStart = processMilliseconds();
    const auto start = Clock::now();
    app::clearFrame();
    display->swapBuffers();
    glFinish();
    times.empty.push_back(bench::millisecondsSince(start));
    times.emptyCpu.push_back(processMilliseconds() - cpuStart);
}

// The last timed frame's picture, which the held frame draws again.
app::FramePicture lastPicture;

// One pass of the main loop, each stage timed; glFinish makes the GL work of
// a stage count against it rather than against the next one. The frames
// come from the scripted frames in front of the display.
void timedFrame(platform::FrameInputBackend& frames, app::GamepadKeys& pad, double& previous, PassTimes& times) {
    app::GameState& g = app::gameState;
    const double cpuStart = processMilliseconds();
    const auto frameStart = Clock::now();
    const double now = frames.time();
    const double dt = now - previous;
    previous = now;
    app::Controls controls(frames.frame(), pad);
    app::FramePicture picture;
    app::optionHudPass(dt, controls, picture);
    if (!g.options.paused && !g.homeScreen) physics::stepPhysics(g.physics, dt);

    auto start = Clock::now();
    app::updateFrame(dt, controls);
    physics::checkContacts(g.physics, g.collisionPending);
    app::overlayRules(dt, controls, picture);
    frames.applyPointer(controls.pointerRequest());
    times.update.push_back(bench::millisecondsSince(start));

    app::clearFrame();
    start = Clock::now();
    app::renderPass(picture);
    glFinish();
    times.render.push_back(bench::millisecondsSince(start));

    start = Clock::now();
    app::overlayPass(picture);
    glFinish();
    times.overlay.push_back(bench::millisecondsSince(start));
    lastPicture = picture;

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
    double wallMs, cpuMs, samplesPerPixel;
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

    static GLuint query = 0;
    if (!query) glGenQueries(1, &query);
    const double cpuStart = processMilliseconds();
    const auto start = Clock::now();
    glBeginQuery(GL_SAMPLES_PASSED, query);
    app::clearFrame();
    app::renderPass(lastPicture);
    if (!without[kOverlay]) app::overlayPass(lastPicture);
    glEndQuery(GL_SAMPLES_PASSED);
    display->swapBuffers();
    glFinish();
    GLuint64 samples = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &samples);
    const Sample sample{bench::millisecondsSince(start), processMilliseconds() - cpuStart,
                        static_cast<double>(samples) / (static_cast<double>(kWidth) * kHeight)};

    if (without[kSkyBox]) std::swap(skybox, g.skyboxList);
    if (without[kLensFlare]) std::swap(flare, g.flareList);
    if (without[kParticles]) std::swap(particles, g.particleStreams);
    g.astronaut = astronaut;
    if (without[kMoonAndObstacles] || without[kEarth]) g.worldObjectList = world;
    return sample;
}

// Median of each configuration over the rounds: the whole held frame, the
// frame without each layer, and nothing drawn at all. A layer's share is
// the processor time leaving it out saves; next to it, the samples that
// passed which leaving it out saves, per window pixel (a layer in front
// saves less than it draws: what was behind it passes instead).
void printLayerShares(int rounds) {
    const std::vector<bool> none(kLayerCount, false);
    std::vector<std::vector<bool>> configurations{none};
    for (int layer = 0; layer < kLayerCount; ++layer) {
        configurations.push_back(none);
        configurations.back()[layer] = true;
    }
    configurations.push_back(std::vector<bool>(kLayerCount, true));
    const size_t n = configurations.size();
    std::vector<std::vector<double>> wall(n), cpu(n), samples(n);
    for (int round = 0; round < rounds; ++round)
        for (size_t k = 0; k < n; ++k) {
            const size_t c = (k + static_cast<size_t>(round)) % n;
            const Sample sample = heldFrame(configurations[c]);
            wall[c].push_back(sample.wallMs);
            cpu[c].push_back(sample.cpuMs);
            samples[c].push_back(sample.samplesPerPixel);
        }
    const double whole = median(cpu.front()), bare = median(cpu.back());
    std::printf("held falling frame, %d rounds, medians: whole %.2f ms wall, %.2f ms processor; "
                "nothing drawn %.2f ms wall, %.2f ms processor\n",
                rounds, median(wall.front()), whole, median(wall.back()), bare);
    std::printf("  %-18s %14s %7s %17s\n", "layer", "processor ms", "share", "samples per pixel");
    auto row = [&](const char* name, double ms, double perPixel) {
        std::printf("  %-18s %14.2f %6.1f%% %17.3f\n", name, ms, 100 * ms / whole, perPixel);
    };
    const double allSamples = median(samples.front());
    row("clear + swap", bare, median(samples.back()));
    for (int layer = 0; layer < kLayerCount; ++layer) {
        const size_t c = static_cast<size_t>(layer) + 1;
        row(kLayerNames[layer], whole - median(cpu[c]), allSamples - median(samples[c]));
    }
    std::printf("  %-18s %14s %7s %17.3f\n", "whole frame", "", "", allSamples);
}

// The window system's backend with the swap kept out of the counted frame:
// the buffer swap is the window system's, not the game's GL.
class UncountedSwap final : public platform::Backend {
public:
    explicit UncountedSwap(platform::Backend& inner) : inner_(inner) {}
    double swapCpuMs = 0;  // this thread's processor time in swaps

    bool init() override { return inner_.init(); }
    void terminate() override { inner_.terminate(); }
    bool primaryVideoMode(int& w, int& h) override { return inner_.primaryVideoMode(w, h); }
    bool maxViewportSize(int& w, int& h) override { return inner_.maxViewportSize(w, h); }
    bool openWindow(int w, int h, platform::WindowMode mode) override { return inner_.openWindow(w, h, mode); }
    void setWindowTitle(const char* title) override { inner_.setWindowTitle(title); }
    bool windowOpened() override { return inner_.windowOpened(); }
    void windowSize(int& w, int& h) override { inner_.windowSize(w, h); }
    void swapBuffers() override {
        const double start = glcount::threadCpuMs();
        const glcount::Paused paused = glcount::pause();
        inner_.swapBuffers();
        glcount::resume(paused);
        swapCpuMs += glcount::threadCpuMs() - start;
    }
    void swapInterval(int interval) override { inner_.swapInterval(interval); }
    void* procAddress(const char* name) override { return inner_.procAddress(name); }
    bool keyPressed(int key) override { return inner_.keyPressed(key); }
    void enableStickyKeys() override { inner_.enableStickyKeys(); }
    void hideAndLockCursor() override { inner_.hideAndLockCursor(); }
    void mousePosition(int& x, int& y) override { inner_.mousePosition(x, y); }
    void setMousePosition(int x, int y) override { inner_.setMousePosition(x, y); }
    int mouseWheel() override { return inner_.mouseWheel(); }
    void setMouseWheel(int position) override { inner_.setMouseWheel(position); }
    double time() override { return inner_.time(); }
    platform::GamepadState gamepad() override { return inner_.gamepad(); }
    bool fullScreen() override { return inner_.fullScreen(); }
    void setFullScreen(bool on) override { inner_.setFullScreen(on); }
    platform::UploadContext* uploadContext() override { return inner_.uploadContext(); }

private:
    platform::Backend& inner_;
};

struct GpuFigures {
    double wrapperCostMs = 0;
    std::vector<double> drawCalls, glCalls, queries, samplesPerPixel, primitives, uploadBytes, gameCpuMs;
    glcount::Counts lastCounts;
};

// One pass of the main loop, counted, between GL queries of the samples
// that passed and the primitives submitted.
void measuredFrame(UncountedSwap& swaps, app::MainLoop& loop, int width, int height, double wrapperCostMs,
                   GpuFigures& figures) {
    static GLuint queries[2] = {0, 0};
    const bool primitivesQuery = GLEW_ARB_pipeline_statistics_query;
    if (!queries[0]) glGenQueries(2, queries);
    glBeginQuery(GL_SAMPLES_PASSED, queries[0]);
    if (primitivesQuery) glBeginQuery(GL_PRIMITIVES_SUBMITTED_ARB, queries[1]);
    swaps.swapCpuMs = 0;
    glcount::begin(glcount::Timing::EveryCall);
    const double cpuStart = glcount::threadCpuMs();
    loop.runPass();
    const double cpuMs = glcount::threadCpuMs() - cpuStart;
    const glcount::Counts counts = glcount::end();
    glEndQuery(GL_SAMPLES_PASSED);
    if (primitivesQuery) glEndQuery(GL_PRIMITIVES_SUBMITTED_ARB);
    GLuint64 samples = 0, primitives = 0;
    glGetQueryObjectui64v(queries[0], GL_QUERY_RESULT, &samples);
    if (primitivesQuery) glGetQueryObjectui64v(queries[1], GL_QUERY_RESULT, &primitives);

    figures.drawCalls.push_back(static_cast<double>(counts.drawCalls));
    figures.glCalls.push_back(static_cast<double>(counts.calls));
    figures.queries.push_back(static_cast<double>(counts.queries - std::min(counts.errorChecks, 1LL)));
    figures.samplesPerPixel.push_back(static_cast<double>(samples) / (static_cast<double>(width) * height));
    figures.primitives.push_back(primitivesQuery ? static_cast<double>(primitives) : -1);
    figures.uploadBytes.push_back(static_cast<double>(counts.uploadBytes));
    figures.gameCpuMs.push_back(cpuMs - swaps.swapCpuMs - counts.insideCpuMs -
                                wrapperCostMs * static_cast<double>(counts.calls));
    figures.lastCounts = counts;
}

GpuFigures measureFrames(UncountedSwap& swaps, app::MainLoop& loop, int width, int height, int frames) {
    const double wrapperCostMs = glcount::wrapperCostMs();
    GpuFigures figures;
    figures.wrapperCostMs = wrapperCostMs;
    for (int i = 0; i < frames; ++i) measuredFrame(swaps, loop, width, height, wrapperCostMs, figures);
    return figures;
}

// A ghost for the rest of the fall, from the altitude down, 5000 ft a
// second, at one place (physics units).
app::GhostTrack ghostAt(float fromFeet, float lateral, float vertical) {
    app::GhostTrack track;
    track.resultLine = "2026-12-14T18:02:06Z\tplayer\twon\t1500.0\t0\t58.264\t1000";
    for (float feet = fromFeet + 5000, seconds = 0; feet > 1500; feet -= 250, seconds += 0.05f)
        track.points.push_back({feet, lateral, vertical, 0, 0, 0, seconds});
    return track;
}

// The steady frame's counts with no ghost, a ghost beside the astronaut
// and one below the view, as a replay's keeper races it: the three take
// turns frame by frame, so the fall's own drift (the fountain's uploads
// grow) is the same for all three.
std::array<GpuFigures, 3> measureRacing(UncountedSwap& swaps, app::MainLoop& loop, int frames) {
    const float feet = app::gameState.altitudeFeet;
    app::RecordKeeper none(app::Jumper::Player, false, false, stderr), beside(app::Jumper::Player, false, true, stderr),
        below(app::Jumper::Player, false, true, stderr);
    beside.setGhost(ghostAt(feet, -50, 0));
    below.setGhost(ghostAt(feet, 130, -120));
    app::RecordKeeper* const keepers[3] = {&none, &beside, &below};
    const double wrapperCostMs = glcount::wrapperCostMs();
    std::array<GpuFigures, 3> figures;
    for (int i = -3; i < frames; ++i)  // three rounds to settle first
        for (int k = 0; k < 3; ++k) {
            const app::RecordKeeperScope racing(*keepers[k]);
            if (i < 0)
                loop.runPass();
            else
                measuredFrame(swaps, loop, kWidth, kHeight, wrapperCostMs, figures[static_cast<size_t>(k)]);
        }
    return figures;
}

// The real window made bigger, and the game told as the window system would.
void resizeWindow(platform::ScriptedBackend& script, int width, int height) {
    glfwSetWindowSize(glfwGetCurrentContext(), width, height);
    glfwPollEvents();
    script.setWindowSize(width, height);
}

}  // namespace

int main(int argc, char** argv) {
    platform::useHugePageHeap();  // as the game's main does first
    const int frameCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const long rssAtStart = bench::residentKiB();

    platform::Backend& window = platform::backend();
    if (!platform::init() || !platform::openWindow(kWidth, kHeight, platform::WindowMode::Hidden) ||
        !platform::loadGlEntryPoints()) {
        std::fprintf(stderr, "bench_frame needs an X display with OpenGL (run it under xvfb-run)\n");
        return 2;
    }
    glcount::install();
    UncountedSwap swaps(window);
    platform::ScriptedBackend script(&swaps);
    script.setWindowSize(kWidth, kHeight);
    // Every frame 50 ms, the pointer at the window's centre.
    platform::ScriptedFrames played;
    played.dt = kFrameSeconds;
    played.mouseX = kWidth / 2, played.mouseY = kHeight / 2;
    platform::FrameInputBackend frames(&script, played);
    platform::setBackend(&frames);
    display = &script;

    app::GameState& g = app::gameState;
    g.windowWidth = kWidth;
    g.windowHeight = kHeight;
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.14f, 0.25f, 0.43f, 0.0f);

    auto start = Clock::now();
    app::setupWorld();
    const double setupMs = bench::millisecondsSince(start);
    const long rssAfterSetup = bench::residentKiB();

    frames.start();
    app::GamepadKeys pad;
    double previous = 0;
    PassTimes home;
    for (int i = 0; i < 20; ++i) timedFrame(frames, pad, previous, home);
    // The home screen counted like the steady falling frame below: the one
    // frame here that shows a phase image (the title) over the scene. The
    // clock starts again for the loop, and again after it.
    frames.restartClock();
    app::MainLoop homeLoop(frames);
    const GpuFigures homeCounts = measureFrames(swaps, homeLoop, kWidth, kHeight, 5);
    frames.restartClock();
    previous = 0;

    // Leave the home screen: Enter is a tap, read in the next frame.
    frames.frame().keys[app::kKeyEnter] = platform::KeyState::Tapped;
    PassTimes falling;
    for (int i = 0; i < frameCount; ++i) timedFrame(frames, pad, previous, falling);
    const long rssAfterFrames = bench::residentKiB();
    size_t particles = g.particleStreams[0].size() * g.particleStreams.size();

    std::printf("quorvel frame benchmark: %dx%d hidden window, scripted %.0f ms frames, %d falling frames\n", kWidth,
                kHeight, kFrameSeconds * 1000, frameCount);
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
    printLayerShares(std::max(5, frameCount / 10));

    // The steady falling frame: the Earth's levels prepared, so only the
    // frame itself uploads. The main loop's clock starts at this frame.
    frames.restartClock();
    app::MainLoop loop(frames);
    for (int i = 0; i < 400 && !app::earthLevelsPrepared(g); ++i) loop.runPass();
    constexpr int kMeasuredFrames = 15;
    const GpuFigures small = measureFrames(swaps, loop, kWidth, kHeight, kMeasuredFrames);
    constexpr int kBigWidth = 2560, kBigHeight = 1440;
    resizeWindow(script, kBigWidth, kBigHeight);
    for (int i = 0; i < 3; ++i) loop.runPass();
    const GpuFigures big = measureFrames(swaps, loop, kBigWidth, kBigHeight, kMeasuredFrames);
    resizeWindow(script, kWidth, kHeight);
    loop.runPass();
    // The bigger window's frames saw the pointer off its centre and turned
    // the view: R turns it back before the ghost races.
    frames.frame().keys[app::kKeyR] = platform::KeyState::Tapped;
    loop.runPass();
    const std::array<GpuFigures, 3> racing = measureRacing(swaps, loop, kMeasuredFrames);

    std::printf("gl calls of the last measured frame by entry point:");
    for (const glcount::EntryPointCount& entry : small.lastCounts.byName)
        std::printf(" %s %lld,", entry.name.c_str(), entry.calls);
    std::printf("\nat %dx%d: samples per pixel %.3f, primitives %.0f, gl calls %.0f; wrapper cost %.3f us a call, "
                "taken out of game cpu\n",
                kBigWidth, kBigHeight, median(big.samplesPerPixel), median(big.primitives), median(big.glCalls),
                small.wrapperCostMs * 1000);
    std::printf("home screen frame, medians: draw calls %.0f, gl calls %.0f, gl queries %.0f, samples per pixel "
                "%.3f, upload bytes %.0f, game cpu %.3f ms\n",
                median(homeCounts.drawCalls), median(homeCounts.glCalls), median(homeCounts.queries),
                median(homeCounts.samplesPerPixel), median(homeCounts.uploadBytes), median(homeCounts.gameCpuMs));
    std::printf("steady falling frame, %d frames at %dx%d, medians (game cpu: min %.3f ms):\n", kMeasuredFrames,
                kWidth, kHeight, *std::min_element(small.gameCpuMs.begin(), small.gameCpuMs.end()));

    std::printf("processor time, medians: falling frame %.2f ms, empty frame %.2f ms, falling/empty %.1f\n",
                median(falling.wholeCpu), median(falling.emptyCpu),
                median(falling.wholeCpu) / median(falling.emptyCpu));
    std::printf("draw calls: %.0f\n", median(small.drawCalls));
    std::printf("gl calls: %.0f\n", median(small.glCalls));
    std::printf("gl queries in frame: %.0f\n", median(small.queries));
    std::printf("samples per pixel: %.3f\n", median(small.samplesPerPixel));
    std::printf("primitives: %.0f\n", median(small.primitives));
    std::printf("upload bytes: %.0f\n", median(small.uploadBytes));
    std::printf("game cpu: %.3f ms\n", median(small.gameCpuMs));
    std::printf("at %dx%d: game cpu %.3f ms, upload bytes %.0f\n", kBigWidth, kBigHeight, median(big.gameCpuMs),
                median(big.uploadBytes));
    const char* const ways[3] = {"without a ghost (G off)", "racing a ghost beside the astronaut",
                                 "racing a ghost below the view, its marker shown"};
    for (size_t k = 0; k < 3; ++k)
        std::printf("%s, frames taking turns, medians: draw calls %.0f, gl calls %.0f, samples per pixel %.3f, "
                    "upload bytes %.0f, game cpu %.3f ms\n",
                    ways[k], median(racing[k].drawCalls), median(racing[k].glCalls),
                    median(racing[k].samplesPerPixel), median(racing[k].uploadBytes), median(racing[k].gameCpuMs));
    const double emptyMs = median(falling.empty), fallingMs = median(falling.whole);
    std::printf("empty frame: %.2f ms\n", emptyMs);
    std::printf("falling frame: %.2f ms\n", fallingMs);
    std::printf("falling/empty: %.1f\n", fallingMs / emptyMs);
    std::fflush(stdout);

    frames.stop();
    app::teardownWorld();
    app::releaseWorldResources();
    platform::setBackend(&window);
    platform::terminate();
    return 0;
}
