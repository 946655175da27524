// The one line a demo, a recording or a replay ends with, so two runs can be
// compared at a glance: how the jump ended, the altitude, the collisions,
// the frames, and a hash of where the astronaut and every obstacle ended up.
// A replay prints the same line as the run it was recorded from.
//
//     summary: won, altitude 8123.4 ft, 0 collisions, 1785 frames, positions 5f0e3a9c1b27d846
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/Math.h"

namespace quorvel::app {

struct GameState;

struct RunSummary {
    std::string phase;  // "won", "game over" or "quit"
    float altitudeFeet = 0;
    int collisions = 0;
    long frames = 0;
    std::uint64_t positionsHash = 0;
};

// The game over screen wins over the win screen, as on screen.
std::string endPhase(const GameState& state);

// FNV-1a (64 bits) over the bits of every coordinate, in order.
std::uint64_t hashPositions(const std::vector<Vec3>& positions);

// The astronaut's body origin, then every obstacle body's, in world-list
// order (physics units).
std::vector<Vec3> finalPositions(const GameState& state);

RunSummary summarize(const GameState& state, long frames);
std::string summaryLine(const RunSummary& summary);

}  // namespace quorvel::app
