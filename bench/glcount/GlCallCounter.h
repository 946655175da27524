// Counts the GL calls a stretch of the game makes, with a wrapper around
// every entry point: the GL 1.1 functions libGL exports are defined again
// by the benchmark (its definitions win, and reach the real ones through
// the dynamic linker), the later ones are GLEW pointers swapped for
// wrappers. Only the thread that opened the count is counted, so the Earth
// worker's uploads through its own context stay out of the frame's figures.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quorvel::bench::glcount {

struct Counts {
    long long calls = 0;        // every entry point
    long long queries = 0;      // glGet*, glIs*, glAre*, glCheck*, glReadPixels, glGetError
    long long errorChecks = 0;  // glGetError, part of queries
    long long uploadBytes = 0;  // glBuffer(Sub)Data, mapped writes, glTex*Image*
    double insideCpuMs = 0;     // this thread's processor time inside the calls (when timed)
    std::vector<std::pair<std::string, long long>> byName;  // most called first
};

// Swaps GLEW's pointers for the wrappers; after loadGlEntryPoints, again
// whenever something may have reloaded them.
void install();

// Counts this thread's calls from now on; with timed, also the processor
// time spent inside them.
void begin(bool timed);
Counts end();

// Stops counting for a while (the swap) and goes on where it stopped.
struct Paused {
    bool counting;
};
Paused pause();
void resume(Paused paused);

// This thread's processor time in milliseconds.
double threadCpuMs();

// What one wrapped call costs the calling thread outside the call itself
// (the bookkeeping and half of each clock read), to take out of the time
// measured outside the calls.
double wrapperCostMs();

}  // namespace quorvel::bench::glcount
