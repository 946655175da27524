// Start-up as the player sees it: from the moment the process was started
// (as the kernel recorded it) to the first home-screen frame on the screen,
// in a 1280x720 window, with the game's own setup and main-loop pass; then
// the memory the process holds once the world is set up.
//
// Prints where the time went and ends with the two figures the performance
// work is judged by:
//   first home frame: S s
//   rss after setup: M MB
// Run it as a fresh process each time (the numbers are about a cold start
// of the process, with the files in the page cache):
//   cd <checkout> && xvfb-run -a -s "-screen 0 1280x720x24" build/bench_startup
#include <GL/glew.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "BenchFigures.h"
#include "app/frame/MainLoop.h"
#include "app/world/World.h"
#include "platform/GlLoader.h"
#include "platform/HugePageHeap.h"
#include "platform/FrameInputBackend.h"
#include "platform/Platform.h"
#include "platform/ScriptedFrames.h"
#include "app/state/GameState.h"

using namespace quorvel;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Seconds since the process started, from the kernel's clock-tick records
// (10 ms resolution) plus the monotonic clock within the tick.
double secondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22; ++i) fields >> field;  // field 22 is the start time
    unsigned long long startTicks = 0;
    fields >> startTicks;
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main() {
    const double atMain = secondsSinceProcessStart();
    const auto start = bench::Clock::now();
    platform::useHugePageHeap();  // as the game's main does first
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    app::startDecodingSetupImages();  // as the game does before its window opens
    if (!platform::init() || !platform::openWindow(kWidth, kHeight, platform::WindowMode::Windowed) ||
        !platform::loadGlEntryPoints()) {
        std::fprintf(stderr, "bench_startup needs an X display with OpenGL (run it under xvfb-run)\n");
        return 2;
    }
    app::GameState& g = app::gameState;
    g.windowWidth = kWidth;
    g.windowHeight = kHeight;
    glClearColor(0.14f, 0.25f, 0.43f, 0.0f);
    glViewport(0, 0, kWidth, kHeight);
    const double windowMs = bench::millisecondsSince(start);
    const long rssWithWindow = bench::residentKiB();

    app::setupWorld();
    glFinish();
    const double setupMs = bench::millisecondsSince(start) - windowMs;
    const long rssAfterSetup = bench::residentKiB();

    // The first home-screen frame, swapped, through the main loop's pass
    // on a frame with nothing pressed.
    platform::ScriptedFrames nothingPressed;
    nothingPressed.mouseX = kWidth / 2, nothingPressed.mouseY = kHeight / 2;
    platform::FrameInputBackend frames(&platform::backend(), nothingPressed);
    platform::setBackend(&frames);
    frames.start();
    app::MainLoop(frames).runPass();
    frames.stop();
    glFinish();
    const double firstFrameMs = bench::millisecondsSince(start) - windowMs - setupMs;
    const double total = atMain + bench::millisecondsSince(start) / 1000;

    std::printf("quorvel start-up benchmark: %dx%d window\n", kWidth, kHeight);
    std::printf("process start to main        %7.1f ms\n", atMain * 1000);
    std::printf("window and GL                %7.1f ms\n", windowMs);
    std::printf("world setup                  %7.1f ms\n", setupMs);
    std::printf("first home frame             %7.1f ms\n", firstFrameMs);
    std::printf("rss with the window and GL   %7ld MB\n", rssWithWindow / 1024);
    std::printf("first home frame: %.3f s\n", total);
    std::printf("rss after setup: %ld MB\n", rssAfterSetup / 1024);
    std::fflush(stdout);

    app::teardownWorld();
    app::releaseWorldResources();
    platform::setBackend(nullptr);
    platform::terminate();
    return 0;
}
