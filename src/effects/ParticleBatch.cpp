#include "effects/ParticleBatch.h"

#include "render/ShaderProgram.h"
#include "render/TextureSlots.h"
#include "render/TextureUnits.h"
#include "render/Uniforms.h"

namespace quorvel::effects {

namespace {

constexpr GLsizeiptr kRecordBytes = kRecordFloats * sizeof(float);

// A view of buffer made on its unit, where it stays.
void bufferTexture(GLuint& texture, int unit, GLuint buffer, GLenum format) {
    glGenTextures(1, &texture);
    render::bindTextureForWriting(unit, texture, GL_TEXTURE_BUFFER);
    glTexBuffer(GL_TEXTURE_BUFFER, format, buffer);
}

}  // namespace

ParticleBatch::~ParticleBatch() {
    if (recordTexture_) glDeleteTextures(1, &recordTexture_), render::forgetTexture(recordTexture_);
    if (aliveTexture_) glDeleteTextures(1, &aliveTexture_), render::forgetTexture(aliveTexture_);
    if (recordBuffer_) glDeleteBuffers(1, &recordBuffer_);
    if (aliveBuffer_) glDeleteBuffers(1, &aliveBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

void ParticleBatch::create() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &recordBuffer_);
    glBindBuffer(GL_TEXTURE_BUFFER, recordBuffer_);
    glBufferData(GL_TEXTURE_BUFFER, kRecordBytes * kRingSlots, nullptr, GL_DYNAMIC_DRAW);
    glGenBuffers(1, &aliveBuffer_);
    glBindBuffer(GL_TEXTURE_BUFFER, aliveBuffer_);
    glBufferData(GL_TEXTURE_BUFFER, kRingSlots / 8, records_.aliveBits().data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    bufferTexture(recordTexture_, render::kFountainRecordsUnit, recordBuffer_, GL_RGBA32F);
    bufferTexture(aliveTexture_, render::kFountainAliveUnit, aliveBuffer_, GL_R32UI);
}

void ParticleBatch::upload() {
    const FountainRecords::Changes changes = records_.takeChanges();
    if (changes.count[0] > 0) {
        glBindBuffer(GL_TEXTURE_BUFFER, recordBuffer_);
        for (int run = 0; run < 2; ++run) {
            if (changes.count[run] == 0) continue;
            glBufferSubData(GL_TEXTURE_BUFFER, kRecordBytes * changes.first[run], kRecordBytes * changes.count[run],
                            &records_.records()[static_cast<size_t>(changes.first[run]) * kRecordFloats]);
        }
    }
    if (changes.aliveChanged) {
        glBindBuffer(GL_TEXTURE_BUFFER, aliveBuffer_);
        glBufferSubData(GL_TEXTURE_BUFFER, 0, kRingSlots / 8, records_.aliveBits().data());
    }
    if (changes.count[0] > 0 || changes.aliveChanged) glBindBuffer(GL_TEXTURE_BUFFER, 0);
}

void ParticleBatch::draw(const ParticleStreams& streams, uint32_t updates, const render::ShaderProgram& program) {
    records_.sync(streams, updates);
    upload();
    const GLsizei window = static_cast<GLsizei>(records_.windowSize());
    if (window == 0) return;

    render::uploadInt(program, "firstRecord", static_cast<int>(records_.firstSlot()));
    render::uploadInt(program, "fountainUpdates", static_cast<int>(updates % kUpdateWrap));
    render::bindTextureOnUnit(render::kFountainRecordsUnit, recordTexture_, GL_TEXTURE_BUFFER);
    render::bindTextureOnUnit(render::kFountainAliveUnit, aliveTexture_, GL_TEXTURE_BUFFER);
    glBindVertexArray(vertexArray_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 3 * window, 4);
    glBindVertexArray(0);
}

}  // namespace quorvel::effects
