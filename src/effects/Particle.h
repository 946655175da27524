// One particle of the fountain and a stream of them. The four streams are fed
// from one emission and stay index-aligned.
#pragma once

#include <vector>

#include "render/Math.h"

namespace quorvel::effects {

struct Particle {
    Vec3 position;
    Vec3 velocity;  // movement per update, not per second
    int age = 0;    // grows by the particle step on every update
};

using ParticleStream = std::vector<Particle>;

}  // namespace quorvel::effects
