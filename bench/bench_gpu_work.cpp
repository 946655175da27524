// What one falling frame asks of the GPU and of the main thread, counted in
// the game's own calls: draw calls, bytes handed to buffers and textures,
// samples that passed (GL_SAMPLES_PASSED over the frame, per window pixel)
// and the main thread's processor time outside the counted GL calls.
//
// The calls are counted by the shared GL call counter (glcount/), which
// wraps every entry point. Processor time spent inside the draws and uploads
// (where llvmpipe does its vertex work) is left out of the game's figure, as
// is the counter's own cost; other GL calls (uniforms, binds) stay in it, so
// it is an upper bound.
//
//   cd <checkout> && xvfb-run -a -s "-screen 0 2560x1440x24" build/bench_gpu_work [width height frames]
#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/draw/FramePicture.h"
#include "app/draw/Passes.h"
#include "app/frame/FrameUpdate.h"
#include "app/frame/OptionHud.h"
#include "app/frame/OverlayRules.h"
#include "app/input/Controls.h"
#include "app/input/KeyMap.h"
#include "app/world/World.h"
#include "glcount/GlCallCounter.h"
#include "physics/PhysicsWorld.h"
#include "platform/GlLoader.h"
#include "platform/FrameInputBackend.h"
#include "platform/Platform.h"
#include "platform/ScriptedBackend.h"
#include "platform/ScriptedFrames.h"
#include "app/state/GameState.h"

using namespace quorvel;

namespace {

struct FrameFigures {
    long drawCalls, uploadBytes;
    double samplesPerPixel, gameCpuMs;
};

// One pass of the frame's halves, as the main loop runs them, on the
// scripted frames in front of the display.
FrameFigures playFrame(platform::FrameInputBackend& frames, app::GamepadKeys& pad, double& previous, GLuint query,
                       int width, int height, double wrapperCostMs) {
    app::GameState& g = app::gameState;
    glcount::begin(glcount::Timing::DrawsAndUploads);
    const double cpuStart = glcount::threadCpuMs();
    glBeginQuery(GL_SAMPLES_PASSED, query);
    const double now = frames.time();
    const double dt = now - previous;
    previous = now;
    app::Controls controls(frames.frame(), pad);
    app::FramePicture picture;
    app::optionHudPass(dt, controls, picture);
    if (!g.options.paused && !g.homeScreen) physics::stepPhysics(g.physics, dt);
    app::updateFrame(dt, controls);
    physics::checkContacts(g.physics, g.collisionPending);
    app::overlayRules(dt, controls, picture);
    frames.applyPointer(controls.pointerRequest());
    app::clearFrame();
    app::renderPass(picture);
    app::overlayPass(picture);
    glEndQuery(GL_SAMPLES_PASSED);
    const double cpuMs = glcount::threadCpuMs() - cpuStart;
    const glcount::Counts frame = glcount::end();
    long long timedCalls = 0;
    for (const glcount::EntryPointCount& entry : frame.byName)
        if (entry.timed) timedCalls += entry.calls;
    platform::swapBuffers();
    glFinish();
    GLuint64 samples = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &samples);
    return {static_cast<long>(frame.drawCalls), static_cast<long>(frame.uploadBytes),
            static_cast<double>(samples) / (static_cast<double>(width) * height),
            cpuMs - frame.insideCpuMs - wrapperCostMs * static_cast<double>(timedCalls)};
}

template <typename T>
T medianOf(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 1280, height = argc > 2 ? std::atoi(argv[2]) : 720;
    const int frames = argc > 3 ? std::max(40, std::atoi(argv[3])) : 400;
    platform::Backend& display = platform::backend();
    if (!platform::init() || !platform::openWindow(width, height, platform::WindowMode::Hidden) ||
        !platform::loadGlEntryPoints()) {
        std::fprintf(stderr, "bench_gpu_work needs an X display with OpenGL (run it under xvfb-run)\n");
        return 2;
    }
    glcount::install();
    const double wrapperCostMs = glcount::wrapperCostMs();
    platform::ScriptedBackend script(&display);
    script.setWindowSize(width, height);
    platform::ScriptedFrames played;  // 50 ms frames, the pointer at the centre
    played.dt = 0.05;
    played.mouseX = width / 2, played.mouseY = height / 2;
    platform::FrameInputBackend framed(&script, played);
    platform::setBackend(&framed);
    app::GameState& g = app::gameState;
    g.windowWidth = width;
    g.windowHeight = height;
    glViewport(0, 0, width, height);
    glClearColor(0.14f, 0.25f, 0.43f, 0.0f);
    app::setupWorld();
    GLuint query = 0;
    glGenQueries(1, &query);

    framed.start();
    app::GamepadKeys pad;
    double previous = 0;
    for (int i = 0; i < 10; ++i) playFrame(framed, pad, previous, query, width, height, wrapperCostMs);
    framed.frame().keys[app::kKeyEnter] = platform::KeyState::Tapped;
    std::vector<long> draws, bytes;
    std::vector<double> samples, cpu;
    long firstFallingBytes = 0;
    for (int i = 0; i < frames; ++i) {
        const FrameFigures f = playFrame(framed, pad, previous, query, width, height, wrapperCostMs);
        if (i == 1) firstFallingBytes = f.uploadBytes;
        if (i < frames / 2) continue;  // the second half: the fountain has settled
        draws.push_back(f.drawCalls);
        bytes.push_back(f.uploadBytes);
        samples.push_back(f.samplesPerPixel);
        cpu.push_back(f.gameCpuMs);
    }
    std::printf("%dx%d, falling frames %d..%d (medians; upload max in brackets):\n", width, height, frames / 2,
                frames - 1);
    std::printf("  draw calls: %ld\n  samples per pixel: %.3f\n  upload bytes: %ld (max %ld; first falling frame %ld)\n"
                "  game cpu: %.3f ms\n  particles: %zu per stream\n",
                medianOf(draws), medianOf(samples), medianOf(bytes), *std::max_element(bytes.begin(), bytes.end()),
                firstFallingBytes, medianOf(cpu), g.particleStreams[0].size());
    framed.stop();
    app::teardownWorld();
    app::releaseWorldResources();
    platform::setBackend(&display);
    return 0;
}
