// Drawing the particle fountain: each particle is a small right triangle in
// the horizontal plane of particle space, (x, y, z), (x + 0.1, y, z + 0.1),
// (x + 0.1, y, z), with texture coordinate (0, 0), placed in the world by the
// particle matrix. The GPU keeps the fountain's records (FountainRecords.h):
// each frame gets only the records that changed and the alive bits, and the
// whole fountain is one instanced draw (a stream per instance) whose vertex
// stage pulls its record by gl_VertexID.
#pragma once

#include <GL/glew.h>

#include <cstdint>

#include "effects/FountainRecords.h"

namespace quorvel::render {
class ShaderProgram;
}

namespace quorvel::effects {

class ParticleBatch {
public:
    // Makes the buffers on the GPU (world setup).
    ParticleBatch() { create(); }
    ~ParticleBatch();
    ParticleBatch(const ParticleBatch&) = delete;
    ParticleBatch& operator=(const ParticleBatch&) = delete;

    // Brings the GPU's records in line with the streams after `updates`
    // updates of the rules and draws every particle with the given program
    // (current, its matrices and material set, the "View" block bound;
    // Shader/particle.vert). The two record buffers are read on their units
    // of render/TextureSlots.h.
    void draw(const ParticleStreams& streams, uint32_t updates, const render::ShaderProgram& program);

    const FountainRecords& records() const { return records_; }

private:
    void create();
    void upload();

    FountainRecords records_;
    GLuint vertexArray_ = 0;             // owned; no attributes: the vertex stage pulls
    GLuint recordBuffer_ = 0, aliveBuffer_ = 0;    // owned
    GLuint recordTexture_ = 0, aliveTexture_ = 0;  // owned; views of the two buffers, on their units
};

}  // namespace quorvel::effects
