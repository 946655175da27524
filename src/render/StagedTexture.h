// StagedTexture: a big texture brought onto the GPU a slice at a time, so
// that no single frame pays for all of it.
//
// The mip-map chain is made on the CPU, off the GL thread (MipChain.h),
// then each frame uploads a band of rows within a byte budget. Until the
// last band is in, the texture is not handed out; finish() uploads whatever
// is left at once for a caller that cannot wait. The CPU copy is freed when
// the texture is handed over.
#pragma once

#include <GL/glew.h>

#include <cstddef>
#include <memory>

#include "render/MipChain.h"

namespace quorvel::render {

class Texture;

class StagedTexture {
public:
    explicit StagedTexture(MipChain chain);
    ~StagedTexture();  // deletes the GL texture unless it was handed over

    StagedTexture(const StagedTexture&) = delete;
    StagedTexture& operator=(const StagedTexture&) = delete;

    // Uploads rows worth at most about budgetBytes (at least one row); true
    // once every level is in. Binds the texture on kStagingTextureUnit of
    // the calling thread's context, which no drawing uses.
    bool uploadSome(std::size_t budgetBytes);
    bool complete() const { return level_ >= chain_.levels.size(); }
    // Uploads what is left and hands the texture over (null for an empty chain).
    std::unique_ptr<Texture> finish();

private:
    MipChain chain_;
    GLuint name_ = 0;    // owned until finish()
    std::size_t level_ = 0;  // the level being uploaded
    unsigned row_ = 0;       // its next row
};

}  // namespace quorvel::render
