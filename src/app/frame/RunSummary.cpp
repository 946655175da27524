/*
 * Reduces a game state to one comparable line: summarize gathers the phase, the counters and a
 * hash of the body origins, and summaryLine formats them. Nothing here changes the state, but the
 * origins are read through live pointers, so the astronaut and the listed objects must still
 * exist.
 */
#include "app/frame/RunSummary.h"

#include <btBulletDynamicsCommon.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "app/state/GameState.h"
#include "scene/Astronaut.h"

namespace quorvel::app {

namespace {

Vec3 originOf(btRigidBody* body) {
    const btVector3& o = body->getWorldTransform().getOrigin();
    return Vec3(o.x(), o.y(), o.z());
}

}  // namespace

std::string endPhase(const GameState& g) {
    if (g.gameOver) return "game over";
    if (g.won) return "won";
    return "quit";
}

// Exact bits are compared, with no tolerance: a difference in the last bit of one coordinate, or
// 0.0 against -0.0, feeds different bytes. An empty list returns the starting constant.
std::uint64_t hashPositions(const std::vector<Vec3>& positions) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    auto mix = [&hash](float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            // Shifting takes the lowest byte first whatever the machine's byte order.
            hash ^= (bits >> (8 * i)) & 0xffu;
            hash *= 0x100000001b3ull;
        }
    };
    for (const Vec3& p : positions) {
        mix(p.x);
        mix(p.y);
        mix(p.z);
    }
    return hash;
}

std::vector<Vec3> finalPositions(const GameState& g) {
    std::vector<Vec3> positions;
    // A missing astronaut or body is skipped without a placeholder, so later positions move up in
    // the hashed sequence.
    if (g.astronaut && g.astronaut->rigidBody()) positions.push_back(originOf(g.astronaut->rigidBody()));
    for (scene::SceneObject* object : g.worldObjectList)
        if (object && object->rigidBody()) positions.push_back(originOf(object->rigidBody()));
    return positions;
}

RunSummary summarize(const GameState& g, long frames) {
    RunSummary s;
    s.phase = endPhase(g);
    s.altitudeFeet = g.altitudeFeet;
    s.collisions = g.collisionCount;
    s.frames = frames;
    s.positionsHash = hashPositions(finalPositions(g));
    return s;
}

std::string summaryLine(const RunSummary& s) {
    char line[200];
    std::snprintf(line, sizeof line, "summary: %s, altitude %.1f ft, %d collisions, %ld frames, positions %016" PRIx64,
                  s.phase.c_str(), s.altitudeFeet, s.collisions, s.frames, s.positionsHash);
    return line;
}

}  // namespace quorvel::app
