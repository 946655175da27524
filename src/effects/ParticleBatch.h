// Drawing the particle fountain as spray: each particle a small, soft, round
// sprite (a point the vertex stage sizes), placed in the world by the
// particle matrix, that fades with its age and towards the edges of the box
// the particles fill, and is dropped where it would add next to nothing
// (Shader/particle.vert has the look). The four streams mirror one set of
// particles; each particle shows at most one of its copies, picked by its
// key, so the fountain keeps its four quadrants with a quarter of the
// sprites or fewer (a share of the particles, by key, thinning out as the
// fountain spreads, and those not faded away). The
// GPU keeps the fountain's records (FountainRecords.h): each frame gets only
// the records that changed and the alive bits, and the whole fountain is one
// draw of a point per record, whose vertex stage pulls its record by
// gl_VertexID.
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

    // How the sprites are drawn: the window's height in pixels (the sprites
    // keep their size in the scene at any resolution) and whether they are
    // added by their alpha (transparency on; else opaque spots, in the
    // state of render::spriteState).
    struct Look {
        int windowHeight = 0;
        bool blended = true;
    };

    // Brings the GPU's records in line with the streams after `updates`
    // updates of the rules and draws the fountain with the given program
    // (current, its matrices and material set, the "View" block bound;
    // Shader/particle.vert). The two record buffers are read on their units
    // of render/TextureSlots.h.
    void draw(const ParticleStreams& streams, uint32_t updates, const render::ShaderProgram& program,
              const Look& look);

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
