// StagedTexture: a big texture brought onto the GPU a slice at a time, so
// that no single frame pays for all of it.
//
// The texture can be allocated ahead, during setup, for an image of a known
// size (glTexStorage2D, the whole mip-map chain at once), so the frames
// that fill it never wait for the driver to allocate and clear it. The
// mip-map chain is made on the CPU, off the GL thread (MipChain.h), then
// each call uploads a band of rows within a byte budget. Until the last band
// is in, the texture is not handed out; finish() uploads whatever is left
// at once for a caller that cannot wait. The CPU copy is freed when the
// texture is handed over.
#pragma once

#include <GL/glew.h>

#include <cstddef>
#include <memory>

#include "render/MipChain.h"

namespace quorvel::render {

class Texture;

class StagedTexture {
public:
    // Allocates the texture of a width x height image and its mip-maps now;
    // the pixels come later (fill). GL thread.
    StagedTexture(unsigned width, unsigned height);
    // A texture for this chain, allocated with its first band.
    explicit StagedTexture(MipChain chain);
    ~StagedTexture();  // deletes the GL texture unless it was handed over

    StagedTexture(const StagedTexture&) = delete;
    StagedTexture& operator=(const StagedTexture&) = delete;

    // Takes the pixels for a texture allocated ahead; false, and the chain
    // left alone, when it is not of the allocated size or has pixels already.
    bool fill(MipChain& chain);
    bool hasPixels() const { return !chain_.levels.empty(); }

    // Uploads rows worth at most about budgetBytes (at least one row); true
    // once every level is in. Any thread whose context shares the texture;
    // without direct state access it binds the texture on
    // kStagingUnit, which no drawing uses.
    bool uploadSome(std::size_t budgetBytes);
    bool complete() const { return hasPixels() && level_ >= chain_.levels.size(); }
    // Uploads what is left and hands the texture over (null without pixels).
    std::unique_ptr<Texture> finish();

private:
    void allocate(unsigned width, unsigned height, GLsizei levels);
    void uploadRows(const MipChain::Level& level, unsigned rows);

    MipChain chain_;
    GLuint name_ = 0;  // owned until finish()
    unsigned width_ = 0, height_ = 0;  // of level 0, once allocated
    std::size_t level_ = 0;  // the level being uploaded
    unsigned row_ = 0;       // its next row
};

}  // namespace quorvel::render
