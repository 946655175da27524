// MipChain: an image's mip-map levels made on the CPU, off the GL thread.
//
// Each level is the 2x2 box average of the one above, rounded, edges
// repeated for an odd side, down to 1x1: for the game's power-of-two images
// exactly what the driver's own mip-map generation gives, without the
// driver compiling and running its blit shaders on the GL thread. The
// decoders build the chain next to the decoding (ImageBatch.h), and the
// textures go up level by level (Texture.h, StagedTexture.h).
#pragma once

#include <cstddef>
#include <vector>

struct FIBITMAP;

namespace quorvel::render {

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
// Adds the levels below a chain's level 0, down to 1x1.
void completeMipChain(MipChain& chain);
// One level down from `level` (width and height halved, at least 1).
MipChain::Level halveLevel(const MipChain::Level& level);

}  // namespace quorvel::render
