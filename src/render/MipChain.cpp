/*
 * Turns a 32-bit bitmap into a list of ever smaller images. buildMipChain() copies the bitmap into
 * level 0, then completeMipChain() keeps halving the last level until both sides are 1. A rejected
 * bitmap gives an empty chain, which callers can test for.
 */
#include "render/MipChain.h"

#include <FreeImage.h>

#include <algorithm>
#include <cstring>

namespace quorvel::render {

MipChain::Level halveLevel(const MipChain::Level& level) {
    MipChain::Level next;
    // An 8x2 level gives 4x1, then 2x1, then 1x1: the shorter side stays at 1 while the longer one
    // goes on halving.
    next.width = std::max(1u, level.width / 2);
    next.height = std::max(1u, level.height / 2);
    next.pixels.resize(static_cast<std::size_t>(next.width) * next.height * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(level.width) * 4;
    unsigned char* out = next.pixels.data();
    for (unsigned y = 0; y < next.height; ++y) {
        // A side of one texel repeats it: both rows (or columns) are that one.
        const unsigned char* row0 = &level.pixels[std::min(2 * y, level.height - 1) * rowBytes];
        const unsigned char* row1 = &level.pixels[std::min(2 * y + 1, level.height - 1) * rowBytes];
        for (unsigned x = 0; x < next.width; ++x) {
            const std::size_t left = std::min(2 * x, level.width - 1) * 4u;
            const std::size_t right = std::min(2 * x + 1, level.width - 1) * 4u;
            for (unsigned c = 0; c < 4; ++c) {
                // Adding 2 before dividing by 4 rounds to nearest: a sum of 2 gives 1, a sum of 1
                // gives 0. The largest sum, 4 * 255 = 1020, gives 255, so the byte cannot
                // overflow.
                const unsigned sum = row0[left + c] + row0[right + c] + row1[left + c] + row1[right + c];
                *out++ = static_cast<unsigned char>((sum + 2) / 4);
            }
        }
    }
    return next;
}

MipChain buildMipChain(FIBITMAP* bitmap) {
    MipChain chain;
    if (!bitmap || FreeImage_GetBPP(bitmap) != 32) return chain;
    MipChain::Level top;
    top.width = FreeImage_GetWidth(bitmap);
    top.height = FreeImage_GetHeight(bitmap);
    if (top.width == 0 || top.height == 0) return chain;
    const std::size_t rowBytes = static_cast<std::size_t>(top.width) * 4;
    top.pixels.resize(rowBytes * top.height);
    for (unsigned y = 0; y < top.height; ++y)  // FreeImage's rows are bottom first too
        std::memcpy(&top.pixels[y * rowBytes], FreeImage_GetScanLine(bitmap, static_cast<int>(y)), rowBytes);
    chain.levels.push_back(std::move(top));
    completeMipChain(chain);
    return chain;
}

void completeMipChain(MipChain& chain) {
    // Tests for an empty chain first, since back() on an empty vector is undefined.
    while (!chain.levels.empty() && (chain.levels.back().width > 1 || chain.levels.back().height > 1))
        chain.levels.push_back(halveLevel(chain.levels.back()));
}

}  // namespace quorvel::render
