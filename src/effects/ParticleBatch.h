// Drawing the particle fountain: each particle is a small right triangle in
// the horizontal plane of particle space, (x, y, z), (x + 0.1, y, z + 0.1),
// (x + 0.1, y, z), with texture coordinate (0, 0), placed in the world by the
// particle matrix. All four streams go to GL as one vertex buffer refilled
// every frame and fed to attribute location 0 ("position" in the particle
// and texture programs), instead of ~100000 immediate-mode calls. When the
// draw knows where the particles land on the screen, the triangles that
// cannot cover a pixel there are left out, and the tiny ones whose pixels
// are beyond doubt are sent as one point per pixel instead, which the
// rasteriser sets up for far less (ParticleCoverage.h); that is done only
// for filled triangles on a single-sample target, where coverage means
// covering a pixel's centre.
#pragma once

#include <GL/glew.h>

#include <vector>

#include "effects/Particle.h"
#include "render/Math.h"

namespace quorvel::render {
class ShaderProgram;
}

namespace quorvel::effects {

// Where the particles are seen from: their placement and the camera's
// matrices, as uploaded to the program.
struct ParticleView {
    Mat4 model, view, projection;
};

class ParticleBatch {
public:
    ParticleBatch() = default;
    ~ParticleBatch();
    ParticleBatch(const ParticleBatch&) = delete;
    ParticleBatch& operator=(const ParticleBatch&) = delete;

    // Draws every particle of the four streams as triangles with the given
    // program (current, its uniforms set). With a view, the triangles that
    // cover no pixel centre are not sent; with a pixel program too (its
    // uniforms set as well), the triangles the view settles go as the
    // points of the pixels they cover, drawn with that program, and the
    // given program is current again afterwards.
    void draw(const ParticleStreams& streams, const render::ShaderProgram& program,
              const ParticleView* seenFrom = nullptr, const render::ShaderProgram* pixelProgram = nullptr);

    // Triangles left out by the last draw, and those drawn as pixels.
    size_t droppedTriangles() const { return dropped_; }
    size_t trianglesAsPixels() const { return asPixels_; }

    // The triangle corners of the streams, three vertices of three floats per
    // particle, stream 1 first.
    static void buildVertices(const ParticleStreams& streams, std::vector<float>& out);

private:
    GLuint buffer_ = 0;  // owned; the frame's vertices
    std::vector<float> vertices_;
    std::vector<float> pixels_;  // three floats a point
    size_t dropped_ = 0, asPixels_ = 0;
};

}  // namespace quorvel::effects
