/*
 * Each bind is compared with the calling thread's record of its unit, and glBindTexture or
 * glBindSampler runs only when the record is unknown or differs. The record is written just before
 * the GL call, so it holds for the context current on that thread. The sampler table, unlike the
 * records, is one for all threads; samplerFor fills it on demand.
 */
#include "render/TextureUnits.h"

#include <array>

#include "render/TextureFilters.h"

namespace quorvel::render {

namespace {

struct UnitRecord {
    GLuint texture = 0, sampler = 0;
    // false: nothing can be assumed, the next bind goes to GL
    bool textureKnown = false, samplerKnown = false;
};

constexpr int kSamplingModes = 2, kMipMapModes = 3;

// One record per thread, for the context current on it.
thread_local std::array<UnitRecord, kTrackedTextureUnits> units;
std::array<GLuint, kSamplingModes * kMipMapModes> samplers{};

bool tracked(int unit) { return unit >= 0 && unit < kTrackedTextureUnits; }

}  // namespace

void bindTextureOnUnit(int unit, GLuint texture, GLenum target) {
    if (tracked(unit)) {
        UnitRecord& record = units[static_cast<std::size_t>(unit)];
        if (record.textureKnown && record.texture == texture) return;
        record.texture = texture;
        record.textureKnown = true;
    }
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(target, texture);
}

void bindTextureForWriting(int unit, GLuint texture, GLenum target) {
    // Comes before the record check: the caller's next GL call acts on the active unit even when
    // the bind below is skipped.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (tracked(unit)) {
        UnitRecord& record = units[static_cast<std::size_t>(unit)];
        if (record.textureKnown && record.texture == texture) return;
        record.texture = texture;
        record.textureKnown = true;
    }
    glBindTexture(target, texture);
}

void bindSamplerOnUnit(int unit, GLuint sampler) {
    if (tracked(unit)) {
        UnitRecord& record = units[static_cast<std::size_t>(unit)];
        if (record.samplerKnown && record.sampler == sampler) return;
        record.sampler = sampler;
        record.samplerKnown = true;
    }
    glBindSampler(static_cast<GLuint>(unit), sampler);
}

GLuint samplerFor(SamplingMode sampling, MipMapMode mipMapping) {
    const auto filters = filtersFor(sampling, mipMapping);
    if (!filters) return 0;
    // Sampling picks a row of three, mipmapping the place in it: modes 1 and 2 give 1 * 3 + 2 = 5,
    // the last of the six entries.
    const std::size_t i =
        static_cast<std::size_t>(static_cast<int>(sampling) * kMipMapModes + static_cast<int>(mipMapping));
    GLuint& sampler = samplers[i];
    if (sampler == 0) {
        glGenSamplers(1, &sampler);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filters->minFilter);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filters->magFilter);
    }
    return sampler;
}

void forgetTexture(GLuint texture) {
    // textureKnown stays true, as GL has put 0 there. A new texture that GL gives the same name
    // then differs from the record and is really bound.
    for (UnitRecord& record : units)
        if (record.texture == texture) record.texture = 0;
}

void forgetTextureUnits() { units = {}; }

void releaseSamplers() {
    for (GLuint& sampler : samplers)
        if (sampler != 0) glDeleteSamplers(1, &sampler), sampler = 0;
    // Without this, a new sampler with a reused name could match an old record and never be bound.
    forgetTextureUnits();
}

}  // namespace quorvel::render
