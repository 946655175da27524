// The particle fountain: four streams of small flat triangles rising from
// one point and fanning out into the four horizontal quadrants.
//
// Every emitted particle is copied into all four streams; each stream
// applies the horizontal velocity mirrored its own way, so entry i of every
// stream is the same particle seen in another quadrant. The streams are born,
// aged and removed together and always hold the same number of particles.
// Motion is per update, not per second; only the ageing step follows the
// frame time. Random numbers come from the C library's rand(), never seeded,
// so every run shows the same fountain.
#pragma once

#include <array>
#include <vector>

#include "render/Math.h"

namespace quorvel::effects {

struct Particle {
    Vec3 position;
    Vec3 velocity;  // movement per update
    int age = 0;    // grows by the particle step on every update
};

using ParticleStream = std::vector<Particle>;
using ParticleStreams = std::array<ParticleStream, 4>;

// Where every particle starts, in particle space.
constexpr Vec3 kEmissionPoint{40, 1100, -40};
// Emission tops the streams up towards this many particles.
constexpr int kStreamTarget = 8000;
// Particles older than this are removed.
constexpr int kAgeLimit = 22000;

// The ageing step of one update: 35 per second of frame time, at least 25.
int particleStep(double dt);

// Moves and ages every particle, removes the expired ones, then emits.
void updateParticles(ParticleStreams& streams, int step);

// Erases particles older than the limit from all four streams. An entry that
// moves into an erased slot is looked at in the next update only.
void removeExpiredParticles(ParticleStreams& streams);

// Emits floor((8000 - n) / 2) + 1 particles into streams holding n <= 8000
// (so a stream never holds more than 8001), none above 8000.
void emitParticles(ParticleStreams& streams);

}  // namespace quorvel::effects
