/*
 * Mirrors the processor's particle records into two GPU buffers and draws them as points. A draw
 * first syncs the records with the streams, then uploads what changed, and only then reads the
 * window, since the sync may move it. The vertex stage reads both buffers through texture views,
 * so no vertex attributes are set up.
 */
#include "effects/ParticleBatch.h"

#include "render/Math.h"
#include "render/ShaderProgram.h"
#include "render/TextureSlots.h"
#include "render/TextureUnits.h"
#include "render/Uniforms.h"

namespace quorvel::effects {

namespace {

// 12 floats make 48 bytes, which is three RGBA32F texels per record.
constexpr GLsizeiptr kRecordBytes = kRecordFloats * sizeof(float);

// A view of buffer made on its unit, where it stays.
void bufferTexture(GLuint& texture, int unit, GLuint buffer, GLenum format) {
    glGenTextures(1, &texture);
    render::bindTextureForWriting(unit, texture, GL_TEXTURE_BUFFER);
    glTexBuffer(GL_TEXTURE_BUFFER, format, buffer);
}

}  // namespace

ParticleBatch::~ParticleBatch() {
    // Deleting leaves the variable as it was, so the name can still be passed to forgetTexture; GL
    // may give a freed name to a later texture.
    if (recordTexture_) glDeleteTextures(1, &recordTexture_), render::forgetTexture(recordTexture_);
    if (aliveTexture_) glDeleteTextures(1, &aliveTexture_), render::forgetTexture(aliveTexture_);
    if (recordBuffer_) glDeleteBuffers(1, &recordBuffer_);
    if (aliveBuffer_) glDeleteBuffers(1, &aliveBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

// Runs in the constructor's body, when records_ is already built, so its alive bits can fill the
// second buffer. Needs a current GL context.
void ParticleBatch::create() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &recordBuffer_);
    glBindBuffer(GL_TEXTURE_BUFFER, recordBuffer_);
    // Allocated once at full ring size, 16384 * 48 = 786432 bytes, because upload only overwrites
    // ranges and never grows the buffer.
    glBufferData(GL_TEXTURE_BUFFER, kRecordBytes * kRingSlots, nullptr, GL_DYNAMIC_DRAW);
    glGenBuffers(1, &aliveBuffer_);
    glBindBuffer(GL_TEXTURE_BUFFER, aliveBuffer_);
    glBufferData(GL_TEXTURE_BUFFER, kRingSlots / 8, records_.aliveBits().data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    bufferTexture(recordTexture_, render::kFountainRecordsUnit, recordBuffer_, GL_RGBA32F);
    bufferTexture(aliveTexture_, render::kFountainAliveUnit, aliveBuffer_, GL_R32UI);
}

void ParticleBatch::upload() {
    // Taking the changes also resets them, so each run must be written here; a skipped one would
    // not be reported again.
    const FountainRecords::Changes changes = records_.takeChanges();
    // By name where the driver has direct state access: no binding to make
    // and undo. Else through the texture buffer target, unbound at the end.
    const bool byName = GLEW_ARB_direct_state_access && glNamedBufferSubData;
    GLuint bound = 0;
    auto write = [&](GLuint buffer, GLintptr offset, GLsizeiptr size, const void* data) {
        if (byName) {
            glNamedBufferSubData(buffer, offset, size, data);
            return;
        }
        if (bound != buffer) glBindBuffer(GL_TEXTURE_BUFFER, bound = buffer);
        glBufferSubData(GL_TEXTURE_BUFFER, offset, size, data);
    };
    // The second run is used when the new slots wrap. For example, a run of 4 slots from 16380
    // starts at byte 786240 and ends exactly at the buffer's end; the rest goes to slot 0 onwards.
    for (int run = 0; run < 2; ++run)
        if (changes.count[run] > 0)
            write(recordBuffer_, kRecordBytes * changes.first[run], kRecordBytes * changes.count[run],
                  &records_.records()[static_cast<size_t>(changes.first[run]) * kRecordFloats]);
    if (changes.aliveChanged) write(aliveBuffer_, 0, kRingSlots / 8, records_.aliveBits().data());
    if (bound) glBindBuffer(GL_TEXTURE_BUFFER, 0);
}

void ParticleBatch::draw(const ParticleStreams& streams, uint32_t updates, const render::ShaderProgram& program,
                         const Look& look) {
    records_.sync(streams, updates);
    upload();
    const GLsizei window = static_cast<GLsizei>(records_.windowSize());
    if (window == 0) return;

    // Slot and update count are whole numbers below 2^20, exact in a float.
    render::uploadVec4(program, "fountainFrame",
                       Vec4(static_cast<float>(records_.firstSlot()), static_cast<float>(updates % kUpdateWrap),
                            records_.reach(), static_cast<float>(look.windowHeight)));
    render::uploadInt(program, "blended", look.blended ? 1 : 0);
    render::bindTextureOnUnit(render::kFountainRecordsUnit, recordTexture_, GL_TEXTURE_BUFFER);
    render::bindTextureOnUnit(render::kFountainAliveUnit, aliveTexture_, GL_TEXTURE_BUFFER);
    glBindVertexArray(vertexArray_);
    // One point per window slot, dead ones included, which is why the alive bits are needed.
    glDrawArrays(GL_POINTS, 0, window);
    glBindVertexArray(0);
}

}  // namespace quorvel::effects
