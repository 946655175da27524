// What one falling frame asks of the GPU and of the main thread, counted in
// the game's own calls: draw calls, bytes handed to buffers and textures,
// samples that passed (GL_SAMPLES_PASSED over the frame, per window pixel)
// and the main thread's processor time outside the counted GL calls.
//
// The counting wraps the entry points in this program: the GL 1.1 calls the
// game links directly are defined here and forward to the library's own
// (dlsym RTLD_NEXT), the later ones are GLEW pointers swapped for counting
// ones after loading. Processor time spent inside the draws and uploads
// (where llvmpipe does its vertex work) is left out of the game's figure;
// other GL calls (uniforms, binds) stay in it, so it is an upper bound.
//
//   cd <checkout> && xvfb-run -a -s "-screen 0 2560x1440x24" build/bench_gpu_work [width height frames]
#include <GL/glew.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "app/draw/Passes.h"
#include "app/frame/KeyMap.h"
#include "app/world/World.h"
#include "physics/PhysicsWorld.h"
#include "platform/GlLoader.h"
#include "platform/Platform.h"
#include "platform/ScriptedBackend.h"
#include "state/GameState.h"

using namespace quorvel;

namespace {

struct Counts {
    long drawCalls = 0;
    long uploadBytes = 0;
    double insideMs = 0;  // main-thread processor time inside counted calls
};
Counts counts;

double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Times the wrapped call and adds it to the counts.
template <typename Call>
void counted(long draws, long bytes, Call&& call) {
    const double start = threadMilliseconds();
    call();
    counts.insideMs += threadMilliseconds() - start;
    counts.drawCalls += draws;
    counts.uploadBytes += bytes;
}

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

long texelBytes(GLsizei w, GLsizei h, GLenum format, GLenum type) {
    const long channels = format == GL_RGBA || format == GL_BGRA ? 4 : format == GL_RGB || format == GL_BGR ? 3 : 1;
    const long size = type == GL_FLOAT ? 4 : 1;
    return static_cast<long>(w) * h * channels * size;
}

PFNGLDRAWARRAYSINSTANCEDPROC realDrawArraysInstanced;
PFNGLDRAWELEMENTSINSTANCEDPROC realDrawElementsInstanced;
PFNGLMULTIDRAWARRAYSPROC realMultiDrawArrays;
PFNGLBUFFERDATAPROC realBufferData;
PFNGLBUFFERSUBDATAPROC realBufferSubData;

void GLAPIENTRY countDrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
    counted(1, 0, [&] { realDrawArraysInstanced(mode, first, count, instances); });
}
void GLAPIENTRY countDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                           GLsizei instances) {
    counted(1, 0, [&] { realDrawElementsInstanced(mode, count, type, indices, instances); });
}
void GLAPIENTRY countMultiDrawArrays(GLenum mode, const GLint* first, const GLsizei* count, GLsizei draws) {
    counted(1, 0, [&] { realMultiDrawArrays(mode, first, count, draws); });
}
void GLAPIENTRY countBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    counted(0, data ? static_cast<long>(size) : 0, [&] { realBufferData(target, size, data, usage); });
}
void GLAPIENTRY countBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    counted(0, static_cast<long>(size), [&] { realBufferSubData(target, offset, size, data); });
}

void wrapLoadedEntryPoints() {
    realDrawArraysInstanced = glDrawArraysInstanced;
    realDrawElementsInstanced = glDrawElementsInstanced;
    realMultiDrawArrays = glMultiDrawArrays;
    realBufferData = glBufferData;
    realBufferSubData = glBufferSubData;
    __glewDrawArraysInstanced = countDrawArraysInstanced;
    __glewDrawElementsInstanced = countDrawElementsInstanced;
    __glewMultiDrawArrays = countMultiDrawArrays;
    __glewBufferData = countBufferData;
    __glewBufferSubData = countBufferSubData;
}

}  // namespace

// The GL 1.1 entry points the game calls directly.
extern "C" {
void GLAPIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static auto call = real<void(GLAPIENTRY*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    counted(1, 0, [&] { call(mode, first, count); });
}
void GLAPIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    static auto call = real<void(GLAPIENTRY*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    counted(1, 0, [&] { call(mode, count, type, indices); });
}
void GLAPIENTRY glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h,
                                   GLint border, GLenum format, GLenum type, const void* pixels) {
    static auto call = real<void(GLAPIENTRY*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                                              const void*)>("glTexImage2D");
    counted(0, pixels ? texelBytes(w, h, format, type) : 0,
            [&] { call(target, level, internalFormat, w, h, border, format, type, pixels); });
}
void GLAPIENTRY glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h,
                                      GLenum format, GLenum type, const void* pixels) {
    static auto call = real<void(GLAPIENTRY*)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum,
                                              const void*)>("glTexSubImage2D");
    counted(0, texelBytes(w, h, format, type), [&] { call(target, level, x, y, w, h, format, type, pixels); });
}
}

namespace {

struct FrameFigures {
    long drawCalls, uploadBytes;
    double samplesPerPixel, gameCpuMs;
};

FrameFigures playFrame(platform::ScriptedBackend& script, double& previous, GLuint query, int width, int height) {
    app::GameState& g = app::gameState;
    counts = Counts();
    const double cpuStart = threadMilliseconds();
    glBeginQuery(GL_SAMPLES_PASSED, query);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    script.advanceTime(0.05);
    const double now = platform::getTime();
    const double dt = now - previous;
    previous = now;
    app::optionHudPass(dt);
    if (!g.options.paused && !g.homeScreen) physics::stepPhysics(g.physics, dt);
    app::updateFrame(dt);
    physics::checkContacts(g.physics, g.collisionPending);
    app::renderPass();
    app::overlayPass(dt);
    glEndQuery(GL_SAMPLES_PASSED);
    const double cpuMs = threadMilliseconds() - cpuStart - counts.insideMs;
    const Counts frame = counts;
    platform::swapBuffers();
    glFinish();
    GLuint64 samples = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &samples);
    return {frame.drawCalls, frame.uploadBytes, static_cast<double>(samples) / (static_cast<double>(width) * height),
            cpuMs};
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
    wrapLoadedEntryPoints();
    platform::ScriptedBackend script(&display);
    platform::setBackend(&script);
    script.setWindowSize(width, height);
    script.moveMouse(width / 2, height / 2);
    app::GameState& g = app::gameState;
    g.windowWidth = width;
    g.windowHeight = height;
    glViewport(0, 0, width, height);
    glClearColor(0.14f, 0.25f, 0.43f, 0.0f);
    app::setupWorld();
    GLuint query = 0;
    glGenQueries(1, &query);

    double previous = 0;
    for (int i = 0; i < 10; ++i) playFrame(script, previous, query, width, height);
    script.tap(app::kKeyEnter);
    std::vector<long> draws, bytes;
    std::vector<double> samples, cpu;
    long firstFallingBytes = 0;
    for (int i = 0; i < frames; ++i) {
        const FrameFigures f = playFrame(script, previous, query, width, height);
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
    app::teardownWorld();
    app::releaseWorldResources();
    return 0;
}
