/*
 * Tallies the GL calls of one thread per entry point, with upload bytes, instances and, on
 * request, processor time inside the calls. A CallScope is constructed and destroyed around a
 * wrapped call, and it writes to the one shared tally only while its thread's tCounting flag is
 * set. Each begin clears that tally and sets the flag, pause and resume switch the flag without
 * touching the figures, and sofar or end turns the raw arrays into named, sorted Counts. Entry
 * points are known by their index in kGlNames, so the arrays and that table must stay in step.
 */
#include "GlCallCounter.h"

#include <GL/glew.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>

namespace quorvel::glcount {
namespace {

constexpr int kMaxEntryPoints = 4096;

struct Tally {
    std::array<long long, kMaxEntryPoints> calls{};
    std::array<long long, kMaxEntryPoints> insideNs{};
    std::array<bool, kMaxEntryPoints> timed{};
    long long uploadBytes = 0;
    long long instances = 0;
};
Tally tally;
thread_local bool tCounting = false;  // this thread is counted
thread_local bool tInside = false;    // inside a wrapped call (no nested counting)

// Processor time of the calling thread, so time spent blocked or asleep inside a driver call does
// not show. 2 s and 5 ns come back as 2000000005.
long long threadNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool startsWith(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }

}  // namespace

// One wrapped call: counted when this thread counts and the call is not
// made from inside another wrapped one. Out of line, so that the thousands
// of generated wrappers stay small and quick to compile.
struct CallScope {
    // Decided once, at construction: the destructor clears tInside only if this scope set it, even
    // if counting was switched off in between. A nested scope therefore leaves the outer one's
    // flag alone.
    bool counted;
    int index;
    long long start = 0;
    explicit CallScope(int entryPoint);
    ~CallScope();
};

__attribute__((noinline)) CallScope::CallScope(int entryPoint) : counted(tCounting && !tInside), index(entryPoint) {
    if (!counted) return;
    tInside = true;
    ++tally.calls[static_cast<size_t>(index)];
    // The clock is read last, which keeps the bookkeeping above out of the measured time.
    if (tally.timed[static_cast<size_t>(index)]) start = threadNs();
}

__attribute__((noinline)) CallScope::~CallScope() {
    if (!counted) return;
    if (tally.timed[static_cast<size_t>(index)]) tally.insideNs[static_cast<size_t>(index)] += threadNs() - start;
    tInside = false;
}

void noteUpload(long long bytes) { tally.uploadBytes += bytes; }
void noteInstances(long long instances) { tally.instances += instances; }

// RTLD_NEXT searches the libraries after this one, so a wrapper finds the real function of its own
// name and not itself.
void* nextSymbol(const char* name) { return dlsym(RTLD_NEXT, name); }

// Packed types hold a whole texel in one value, so they return before the format is looked at:
// GL_RGBA with GL_UNSIGNED_SHORT_4_4_4_4 is 2 bytes. Otherwise it is component size times
// component count, so GL_RGB with GL_FLOAT is 4 * 3 = 12.
long long texelBytes(GLenum format, GLenum type) {
    switch (type) {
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
    return component * components;
}

// Bytes a texture call hands over: none for an allocation without data.
long long imageBytes(const void* pixels, GLsizei width, GLsizei height, GLsizei depth, GLenum format, GLenum type) {
    if (!pixels) return 0;
    // Widened before multiplying, so large images do not overflow int. Row padding is not
    // included: 3x2 texels of GL_RGB bytes give 18.
    return static_cast<long long>(width) * height * depth * texelBytes(format, type);
}

long long mappedWriteBytes(GLenum target, GLenum access);

}  // namespace quorvel::glcount

using namespace quorvel::glcount;

#include "GlHooks.inc"

namespace quorvel::glcount {

static_assert(kGlNameCount <= kMaxEntryPoints);

// glMapBuffer maps the whole buffer; whatever may be written counts.
long long mappedWriteBytes(GLenum target, GLenum access) {
    if (access == GL_READ_ONLY || !real_glGetBufferParameteriv) return 0;
    GLint size = 0;
    // Size starts at 0, so a query that fails adds no bytes.
    real_glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    return size;
}

long long Counts::of(const std::string& name) const {
    for (const EntryPointCount& entry : byName)
        if (entry.name == name) return entry.calls;
    return 0;
}

// The exclusions share the glDraw prefix but submit no geometry. In immediate mode a glBegin
// counts as one draw, however many vertices follow.
bool isDrawCall(const std::string& name) {
    return (startsWith(name, "glDraw") && name != "glDrawBuffer" && name != "glDrawBuffers" &&
            name != "glDrawPixels") ||
           startsWith(name, "glMultiDraw") || name == "glBegin" || name == "glCallList" || name == "glCallLists";
}

bool isQuery(const std::string& name) {
    return startsWith(name, "glGet") || startsWith(name, "glIs") || startsWith(name, "glAre") ||
           startsWith(name, "glCheck") || name == "glReadPixels" || name == "glRenderMode";
}

bool isUpload(const std::string& name) {
    for (const char* upload : kGlUploadNames)
        if (name == upload) return true;
    return false;
}

void install() { swapGlewPointers(); }

// Which entry points are draws or uploads, sorted out once.
const std::array<bool, kMaxEntryPoints>& drawsAndUploads() {
    // Built on first use; slots from kGlNameCount on stay false.
    static const std::array<bool, kMaxEntryPoints> sorted = [] {
        std::array<bool, kMaxEntryPoints> is{};
        for (int i = 0; i < kGlNameCount; ++i) is[static_cast<size_t>(i)] = isDrawCall(kGlNames[i]) || isUpload(kGlNames[i]);
        return is;
    }();
    return sorted;
}

void begin(Timing timing) {
    // A fresh Tally also clears the timed flags, which is all Timing::None needs. Figures not yet
    // read are lost here.
    tally = Tally{};
    if (timing == Timing::EveryCall) tally.timed.fill(true);
    if (timing == Timing::DrawsAndUploads) tally.timed = drawsAndUploads();
    tCounting = true;
}

// Neither stops nor resets the count, so it can be read midway. Time is summed only over entry
// points that were timed.
Counts sofar() {
    Counts counts;
    long long insideNs = 0;
    for (int i = 0; i < kGlNameCount; ++i) {
        const long long n = tally.calls[static_cast<size_t>(i)];
        if (n == 0) continue;
        const std::string name = kGlNames[i];
        const long long ns = tally.insideNs[static_cast<size_t>(i)];
        counts.calls += n;
        if (isDrawCall(name)) counts.drawCalls += n;
        if (isQuery(name)) counts.queries += n;
        if (name == "glGetError") counts.errorChecks += n;
        insideNs += ns;
        counts.byName.push_back({name, n, static_cast<double>(ns) * 1e-6, tally.timed[static_cast<size_t>(i)]});
    }
    // Stable, so entry points with equal counts keep their order in kGlNames.
    std::stable_sort(counts.byName.begin(), counts.byName.end(),
                     [](const EntryPointCount& a, const EntryPointCount& b) { return a.calls > b.calls; });
    counts.instances = tally.instances;
    counts.uploadBytes = tally.uploadBytes;
    counts.insideCpuMs = static_cast<double>(insideNs) * 1e-6;
    return counts;
}

Counts end() {
    tCounting = false;
    return sofar();
}

// Returns the earlier state, so pauses nest: an inner one records false, and its resume leaves
// counting off until the outer resume.
Paused pause() {
    const Paused paused{tCounting};
    tCounting = false;
    return paused;
}

void resume(Paused paused) { tCounting = paused.counting; }

double threadCpuMs() { return static_cast<double>(threadNs()) * 1e-6; }

// Uses the shared tally, so it wipes a count in progress and leaves counting off; call it between
// counts. With 30 ms in all and 10 ms inside, the result is 20 / 20000 = 0.001 ms per call.
double wrapperCostMs() {
    // glIsEnabled through its wrapper, many times, against the time the
    // wrapper saw inside: the rest is the wrapper's own.
    constexpr int kCalls = 20000;
    begin(Timing::EveryCall);
    const long long start = threadNs();
    for (int i = 0; i < kCalls; ++i) glIsEnabled(GL_BLEND);
    const long long whole = threadNs() - start;
    const double insideMs = end().insideCpuMs;
    return (static_cast<double>(whole) * 1e-6 - insideMs) / kCalls;
}

Counting::Counting() {
    install();
    begin(Timing::None);
}

// The result of end is dropped, so figures must be read with sofar while the object lives.
Counting::~Counting() { end(); }

}  // namespace quorvel::glcount
