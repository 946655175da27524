// StagedTexture: a big texture brought onto the GPU a slice at a time, so
// that no single frame pays for all of it.
//
// The mip-map chain is made on the CPU, off the GL thread (each level the
// 2x2 box average of the one above, rounded, down to 1x1, as the driver's own
// mip-map generation does for these power-of-two images), then each frame
// uploads a band of rows within a byte budget. Until the last band is in,
// the texture is not handed out; finish() uploads whatever is left at once
// for a caller that cannot wait. The CPU copy is freed when the texture is
// handed over.
#pragma once

#include <GL/glew.h>

#include <cstddef>
#include <memory>
#include <vector>

struct FIBITMAP;

namespace quorvel::render {

class Texture;

// 32-bit BGRA levels, rows bottom first, tightly packed.
struct MipChain {
    struct Level {
        unsigned width = 0, height = 0;
        std::vector<unsigned char> pixels;  // width * height * 4 bytes
    };
    std::vector<Level> levels;  // level 0 first, down to 1x1
};

// The chain of a decoded 32-bit image (any thread); empty for a null one.
MipChain buildMipChain(FIBITMAP* bitmap);
// One level down from `level` (width and height halved, at least 1).
MipChain::Level halveLevel(const MipChain::Level& level);

class StagedTexture {
public:
    explicit StagedTexture(MipChain chain);
    ~StagedTexture();  // deletes the GL texture unless it was handed over

    StagedTexture(const StagedTexture&) = delete;
    StagedTexture& operator=(const StagedTexture&) = delete;

    // Uploads rows worth at most about budgetBytes (at least one row); true
    // once every level is in. GL thread; leaves the texture bindings as
    // they were.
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
