#include "effects/ParticleBatch.h"

#include "effects/ParticleCoverage.h"
#include "render/ShaderProgram.h"

namespace quorvel::effects {

namespace {

constexpr float kTriangleSize = 0.1f;  // particle-space units
constexpr GLuint kPositionLocation = 0;

// Filled triangles on a target without multisampling: a pixel is coloured
// exactly when its centre is covered.
bool coverageIsByCentres() {
    GLint polygonMode[2] = {0, 0}, sampleBuffers = 0;
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    return polygonMode[0] == GL_FILL && polygonMode[1] == GL_FILL && sampleBuffers == 0;
}

}  // namespace

ParticleBatch::~ParticleBatch() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void ParticleBatch::buildVertices(const ParticleStreams& streams, std::vector<float>& out) {
    out.clear();
    size_t count = 0;
    for (const ParticleStream& stream : streams) count += stream.size();
    out.reserve(count * 9);
    for (const ParticleStream& stream : streams) {
        for (const Particle& p : stream) {
            const float x = p.position.x, y = p.position.y, z = p.position.z;
            const float corners[9] = {x, y, z, x + kTriangleSize, y, z + kTriangleSize, x + kTriangleSize, y, z};
            out.insert(out.end(), corners, corners + 9);
        }
    }
}

void ParticleBatch::draw(const ParticleStreams& streams, const render::ShaderProgram& program,
                         const ParticleView* seenFrom, const render::ShaderProgram* pixelProgram) {
    buildVertices(streams, vertices_);
    pixels_.clear();
    dropped_ = asPixels_ = 0;
    if (seenFrom && coverageIsByCentres()) {
        GLint rectangle[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, rectangle);
        const Viewport viewport{rectangle[0], rectangle[1], rectangle[2], rectangle[3]};
        if (pixelProgram) {
            const ParticleSplit split = splitIntoPixels(vertices_, pixels_, seenFrom->model, seenFrom->view,
                                                        seenFrom->projection, viewport);
            dropped_ = split.dropped;
            asPixels_ = split.asPixels;
        } else {
            dropped_ =
                keepCoveringTriangles(vertices_, seenFrom->model, seenFrom->view, seenFrom->projection, viewport);
        }
    }
    const size_t triangleFloats = vertices_.size();
    if (triangleFloats + pixels_.size() == 0) return;
    if (!buffer_) glGenBuffers(1, &buffer_);

    // Every vertex samples the sprite at texture coordinate (0, 0).
    const GLint uv = program.attributeLocation("uv");
    if (uv >= 0) glVertexAttrib2f(static_cast<GLuint>(uv), 0, 0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The triangles' corners, then the pixels' points, in one buffer.
    vertices_.insert(vertices_.end(), pixels_.begin(), pixels_.end());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(kPositionLocation);
    glVertexAttribPointer(kPositionLocation, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    if (triangleFloats > 0) glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangleFloats / 3));
    if (!pixels_.empty()) {
        glUseProgram(pixelProgram->program);
        glDrawArrays(GL_POINTS, static_cast<GLint>(triangleFloats / 3), static_cast<GLsizei>(pixels_.size() / 3));
        glUseProgram(program.program);
    }
    glDisableVertexAttribArray(kPositionLocation);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace quorvel::effects
