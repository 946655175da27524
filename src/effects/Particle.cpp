#include "effects/Particle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quorvel::effects {

namespace {

constexpr float kSpeed = 0.2f;  // in the x-y plane, per update

// Horizontal mirroring per stream: the signs applied to velocity x and z.
constexpr float kMirror[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

Particle emitOne() {
    Particle p;
    p.position = kEmissionPoint;
    float r1 = static_cast<float>(std::rand());
    float r2 = static_cast<float>(std::rand());
    const float r3 = static_cast<float>(std::rand());
    p.age = std::rand() % kAgeLimit;
    // Two zero draws would give no direction and a velocity of NaN.
    while (r1 == 0 && r2 == 0) {
        r1 = static_cast<float>(std::rand());
        r2 = static_cast<float>(std::rand());
    }
    const float len = std::fabs(static_cast<float>(std::sqrt(static_cast<double>(r1 * r1 + r2 * r2))));
    p.velocity = Vec3(r1 / len * kSpeed, r2 / len * kSpeed, r3 / len * kSpeed);
    return p;
}

}  // namespace

int particleStep(double dt) { return static_cast<int>(std::max(dt * 35, 25.0)); }

void updateParticles(ParticleStreams& streams, int step) {
    for (int s = 0; s < 4; ++s) {
        for (Particle& p : streams[s]) {
            p.position.x += kMirror[s][0] * p.velocity.x;
            p.position.z += kMirror[s][1] * p.velocity.z;
            p.position.y += 2 * p.velocity.y;
            p.age += step;
        }
    }
    removeExpiredParticles(streams);
    emitParticles(streams);
}

void removeExpiredParticles(ParticleStreams& streams) {
    // The erasing walk in one pass, moving each kept entry once instead of
    // the rest of the array at every erase. The walk steps on after an
    // erase, past the entry that slid into the erased place; so an entry is
    // erased when it is past the limit and the entry before it was not.
    const size_t count = streams[0].size();
    size_t kept = 0;
    bool previousErased = false;
    for (size_t k = 0; k < count; ++k) {
        const bool erase =
            !previousErased && static_cast<unsigned>(streams[0][k].age) > static_cast<unsigned>(kAgeLimit);
        previousErased = erase;
        if (erase) continue;
        if (kept != k)
            for (ParticleStream& stream : streams) stream[kept] = stream[k];
        ++kept;
    }
    for (ParticleStream& stream : streams) stream.resize(kept);
}

void emitParticles(ParticleStreams& streams) {
    if (streams[0].size() > static_cast<size_t>(kStreamTarget)) return;
    int emitted = 0;
    do {
        const Particle p = emitOne();
        for (ParticleStream& stream : streams) stream.push_back(p);
        ++emitted;
    } while (emitted <= kStreamTarget - static_cast<int>(streams[0].size()));
}

}  // namespace quorvel::effects
