/*
 * Moves a mip-map chain from CPU memory into one GL texture in bands of rows, keeping its place in
 * level_ and row_ between calls. The pixels come with the constructor or through fill(), for
 * storage allocated beforehand; uploadSome() then advances until complete(), and finish() uploads
 * the rest and gives the GL name away. A nonzero name_ means this object owns a texture, which the
 * destructor and fill() go by.
 */
#include "render/StagedTexture.h"

#include <algorithm>

#include "render/Texture.h"
#include "render/TextureUnits.h"

namespace quorvel::render {

namespace {

// Halves the longer side down to 1: 1024 x 512 gives 11 levels, and 5 x 3 gives 3 (5, 2, 1).
GLsizei mipLevelCount(unsigned width, unsigned height) {
    GLsizei levels = 1;
    for (unsigned side = std::max(width, height); side > 1; side /= 2) ++levels;
    return levels;
}

// Direct state access names the texture in each call, so nothing is bound
// and no binding has to be read back and restored.
bool directStateAccess() { return GLEW_ARB_direct_state_access && glCreateTextures && glTextureSubImage2D; }

// Runs a texture call with the texture bound (drivers without direct state
// access), on a unit of its own, so no drawing binding changes and none has
// to be asked for and put back.
template <typename Call>
void withBound(GLuint name, Call call) {
    bindTextureForWriting(kStagingUnit, name);
    call();
}

}  // namespace

StagedTexture::StagedTexture(unsigned width, unsigned height) {
    allocate(width, height, mipLevelCount(width, height));
}

StagedTexture::StagedTexture(MipChain chain) : chain_(std::move(chain)) {}

StagedTexture::~StagedTexture() {
    if (name_ == 0) return;
    glDeleteTextures(1, &name_);
    // GL may give a deleted name to a new texture, so the unit bookkeeping must not go on taking
    // that name as bound.
    forgetTexture(name_);
}

void StagedTexture::allocate(unsigned width, unsigned height, GLsizei levels) {
    width_ = width;
    height_ = height;
    // The filters of the start-up modes, as every Texture starts.
    if (directStateAccess()) {
        glCreateTextures(GL_TEXTURE_2D, 1, &name_);
        glTextureParameteri(name_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTextureParameteri(name_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTextureStorage2D(name_, levels, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
        return;
    }
    glGenTextures(1, &name_);
    withBound(name_, [&] {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        if (GLEW_ARB_texture_storage) {
            glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
            return;
        }
        // A null pointer reserves each level without pixels. The shorter side stops at 1, so 8 x 2
        // is followed by 4 x 1, 2 x 1 and 1 x 1.
        for (GLint l = 0; l < levels; ++l)
            glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, static_cast<GLsizei>(std::max(1u, width >> l)),
                         static_cast<GLsizei>(std::max(1u, height >> l)), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    });
}

bool StagedTexture::fill(MipChain& chain) {
    if (hasPixels() || chain.levels.empty() || name_ == 0) return false;
    // The level count must match too, since uploadRows() only writes into levels that allocate()
    // reserved.
    if (chain.levels[0].width != width_ || chain.levels[0].height != height_ ||
        static_cast<GLsizei>(chain.levels.size()) != mipLevelCount(width_, height_))
        return false;
    chain_ = std::move(chain);
    return true;
}

void StagedTexture::uploadRows(const MipChain::Level& level, unsigned rows) {
    const std::size_t rowBytes = static_cast<std::size_t>(level.width) * 4;
    const GLint l = static_cast<GLint>(level_);
    const GLint y = static_cast<GLint>(row_);
    const void* pixels = &level.pixels[row_ * rowBytes];
    if (directStateAccess()) {
        glTextureSubImage2D(name_, l, 0, y, static_cast<GLsizei>(level.width), static_cast<GLsizei>(rows), GL_BGRA,
                            GL_UNSIGNED_BYTE, pixels);
        return;
    }
    withBound(name_, [&] {
        glTexSubImage2D(GL_TEXTURE_2D, l, 0, y, static_cast<GLsizei>(level.width), static_cast<GLsizei>(rows), GL_BGRA,
                        GL_UNSIGNED_BYTE, pixels);
    });
}

bool StagedTexture::uploadSome(std::size_t budgetBytes) {
    if (!hasPixels()) return false;
    if (complete()) return true;
    if (name_ == 0)
        allocate(chain_.levels[0].width, chain_.levels[0].height, static_cast<GLsizei>(chain_.levels.size()));
    std::size_t spent = 0;
    while (!complete() && (spent == 0 || spent < budgetBytes)) {
        MipChain::Level& level = chain_.levels[level_];
        const std::size_t rowBytes = static_cast<std::size_t>(level.width) * 4;
        // At least one row goes each time, so even a budget of 0 makes progress, and the overshoot
        // stays below one row. With 4096-byte rows and a budget of 10000, two rows go first, then
        // one more for the 1808 bytes left.
        const unsigned rows = static_cast<unsigned>(
            std::clamp<std::size_t>((budgetBytes - std::min(spent, budgetBytes)) / rowBytes, 1, level.height - row_));
        uploadRows(level, rows);
        spent += rows * rowBytes;
        row_ += rows;
        if (row_ >= level.height) {
            // Swapping frees the memory, which clear() would keep. The emptied level stays in the
            // chain, because hasPixels() and complete() count levels.
            std::vector<unsigned char>().swap(level.pixels);  // on the GPU now
            ++level_;
            row_ = 0;
        }
    }
    return complete();
}

std::unique_ptr<Texture> StagedTexture::finish() {
    if (!hasPixels()) return nullptr;
    while (!uploadSome(static_cast<std::size_t>(-1) / 2)) {
    }
    const GLuint name = name_;
    // Cleared so that the destructor leaves the texture to its new owner.
    name_ = 0;
    return Texture::adopt(name);
}

}  // namespace quorvel::render
