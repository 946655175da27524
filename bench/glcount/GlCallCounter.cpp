/*
 * Tallies GL calls per entry point, with upload bytes and, when timed, the processor time spent
 * inside them. begin() clears the shared tally and turns counting on for the calling thread; a
 * CallScope then records one call from its construction to its destruction, and end() turns the
 * raw tally into sorted Counts. The tally is one global while the counting flag is per thread, so
 * begin(), pause(), resume() and end() belong on the same thread.
 */
#include "GlCallCounter.h"

#include <GL/glew.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>

namespace quorvel::bench::glcount {
namespace {

constexpr int kMaxEntryPoints = 4096;

struct Tally {
    std::array<long long, kMaxEntryPoints> calls{};
    long long uploadBytes = 0;
    long long insideNs = 0;
    bool timed = false;
};
Tally tally;
thread_local bool tCounting = false;  // this thread is counted
thread_local bool tInside = false;    // inside a wrapped call (no nested counting)

long long threadNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace

// The decision to count is taken once and kept in counted, so the destructor undoes just what the
// constructor did. A scope opened inside another is not counted and leaves tInside set for the
// outer one.
struct CallScope {
    bool counted;
    long long start = 0;
    explicit CallScope(int index) : counted(tCounting && !tInside) {
        if (!counted) return;
        tInside = true;
        ++tally.calls[static_cast<size_t>(index)];
        // Read last here and first in the destructor, so the bookkeeping stays out of insideNs.
        if (tally.timed) start = threadNs();
    }
    ~CallScope() {
        if (!counted) return;
        if (tally.timed) tally.insideNs += threadNs() - start;
        tInside = false;
    }
};

void noteUpload(long long bytes) { tally.uploadBytes += bytes; }

// RTLD_NEXT searches the objects after this one, so a function defined here under the same name
// finds the real one, not itself.
void* nextSymbol(const char* name) { return dlsym(RTLD_NEXT, name); }

long long texelBytes(GLenum format, GLenum type) {
    switch (type) {
    // Packed types hold a whole texel in one value, so the format's component count must not
    // multiply them.
    case GL_UNSIGNED_BYTE_3_3_2: case GL_UNSIGNED_BYTE_2_3_3_REV: return 1;
    case GL_UNSIGNED_SHORT_5_6_5: case GL_UNSIGNED_SHORT_5_6_5_REV: case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_4_4_4_4_REV: case GL_UNSIGNED_SHORT_5_5_5_1: case GL_UNSIGNED_SHORT_1_5_5_5_REV: return 2;
    case GL_UNSIGNED_INT_8_8_8_8: case GL_UNSIGNED_INT_8_8_8_8_REV: case GL_UNSIGNED_INT_10_10_10_2:
    case GL_UNSIGNED_INT_2_10_10_10_REV: case GL_UNSIGNED_INT_24_8: case GL_UNSIGNED_INT_10F_11F_11F_REV:
    case GL_UNSIGNED_INT_5_9_9_9_REV: return 4;
    default: break;
    }
    long long component = 1;
    switch (type) {
    case GL_SHORT: case GL_UNSIGNED_SHORT: case GL_HALF_FLOAT: component = 2; break;
    case GL_INT: case GL_UNSIGNED_INT: case GL_FLOAT: component = 4; break;
    default: break;
    }
    long long components = 4;
    switch (format) {
    case GL_RED: case GL_GREEN: case GL_BLUE: case GL_ALPHA: case GL_LUMINANCE: case GL_RED_INTEGER:
    case GL_DEPTH_COMPONENT: case GL_STENCIL_INDEX: components = 1; break;
    case GL_RG: case GL_LUMINANCE_ALPHA: case GL_RG_INTEGER: case GL_DEPTH_STENCIL: components = 2; break;
    case GL_RGB: case GL_BGR: case GL_RGB_INTEGER: case GL_BGR_INTEGER: components = 3; break;
    default: break;
    }
    // GL_RGB with GL_UNSIGNED_BYTE gives 1 * 3 = 3, GL_RGBA with GL_FLOAT 4 * 4 = 16.
    return component * components;
}

// Bytes a texture call hands over: none for an allocation without data.
long long imageBytes(const void* pixels, GLsizei width, GLsizei height, GLsizei depth, GLenum format, GLenum type) {
    if (!pixels) return 0;
    // The cast comes first so that the whole product is computed in 64 bits.
    return static_cast<long long>(width) * height * depth * texelBytes(format, type);
}

long long mappedWriteBytes(GLenum target, GLenum access);

}  // namespace quorvel::bench::glcount

using namespace quorvel::bench::glcount;

#include "GlHooks.inc"

namespace quorvel::bench::glcount {

// Positions in kGlNames also index tally.calls.
static_assert(kGlNameCount <= kMaxEntryPoints);

// glMapBuffer maps the whole buffer; whatever may be written counts.
long long mappedWriteBytes(GLenum target, GLenum access) {
    // The size is asked through the real pointer, so this query does not enter the count.
    if (access == GL_READ_ONLY || !real_glGetBufferParameteriv) return 0;
    GLint size = 0;
    real_glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    return size;
}

void install() { swapGlewPointers(); }

void begin(bool timed) {
    tally = Tally{};
    tally.timed = timed;
    tCounting = true;
}

Counts end() {
    tCounting = false;
    Counts counts;
    for (int i = 0; i < kGlNameCount; ++i) {
        const long long n = tally.calls[static_cast<size_t>(i)];
        if (n == 0) continue;
        const char* name = kGlNames[i];
        counts.calls += n;
        // glGetError matches the glGet prefix, so it counts both here and in errorChecks.
        const bool reads = std::strncmp(name, "glGet", 5) == 0 || std::strncmp(name, "glIs", 4) == 0 ||
                           std::strncmp(name, "glAre", 5) == 0 || std::strncmp(name, "glCheck", 7) == 0 ||
                           std::strcmp(name, "glReadPixels") == 0 || std::strcmp(name, "glRenderMode") == 0;
        if (reads) counts.queries += n;
        if (std::strcmp(name, "glGetError") == 0) counts.errorChecks += n;
        counts.byName.emplace_back(name, n);
    }
    // Stable, so names with equal counts keep their kGlNames order.
    std::stable_sort(counts.byName.begin(), counts.byName.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    counts.uploadBytes = tally.uploadBytes;
    counts.insideCpuMs = static_cast<double>(tally.insideNs) * 1e-6;
    return counts;
}

// Hands back the previous state, so pausing an already paused thread and resuming it leaves it
// paused.
Paused pause() {
    const Paused paused{tCounting};
    tCounting = false;
    return paused;
}

void resume(Paused paused) { tCounting = paused.counting; }

double threadCpuMs() { return static_cast<double>(threadNs()) * 1e-6; }

double wrapperCostMs() {
    // glIsEnabled through its wrapper, many times, against the time the
    // wrapper saw inside: the rest is the wrapper's own.
    constexpr int kCalls = 20000;
    // This wipes the tally, so measure before begin() or after end(), not in between.
    begin(true);
    const long long start = threadNs();
    for (int i = 0; i < kCalls; ++i) glIsEnabled(GL_BLEND);
    const long long whole = threadNs() - start;
    const long long inside = tally.insideNs;
    end();
    // With 6 ms whole and 2 ms inside, 4 ms over 20000 calls gives 0.0002 ms each.
    return static_cast<double>(whole - inside) * 1e-6 / kCalls;
}

}  // namespace quorvel::bench::glcount
