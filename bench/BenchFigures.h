// Small helpers the benchmarks share: a stopwatch, a summary of samples
// (mean, min, max, median) and the process's resident memory.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

namespace quorvel::bench {

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Resident set size in KiB, from /proc (0 when unavailable).
inline long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

inline void printSummary(const char* name, std::vector<double> samplesMs) {
    if (samplesMs.empty()) return;
    std::sort(samplesMs.begin(), samplesMs.end());
    const double mean = std::accumulate(samplesMs.begin(), samplesMs.end(), 0.0) / samplesMs.size();
    std::printf("%-28s n=%-6zu mean %9.3f ms  min %9.3f  median %9.3f  max %9.3f\n", name, samplesMs.size(), mean,
                samplesMs.front(), samplesMs[samplesMs.size() / 2], samplesMs.back());
}

}  // namespace quorvel::bench
