// What an image file may ask of the game before any of its pixels are
// decoded.
//
// An image's header states its size, and decoding trusts it: a JPEG of a few
// hundred bytes that claims 30000 x 30000 pixels makes the decoder allocate
// and fill 3.6 GB before the texture upload refuses it. So the header is
// read on its own first, and the image is refused before decoding when a
// side is 0 or larger than GL_MAX_TEXTURE_SIZE, or when it holds more pixels
// than the budget below. These are plain functions of numbers, safe on any
// thread; the texture limit is learnt once from the GL thread.
#pragma once

#include <cstdint>
#include <string>

namespace quorvel::render {

// At most 16 Mi pixels (64 MiB as 32-bit BGRA) per image. The largest image
// the game ships, the close Earth at 4096 x 2048, is half of it.
constexpr std::uint64_t kImagePixelBudget = 16ull * 1024 * 1024;

// At most 64 MiB per image file read; the largest shipped file is under 1 MiB.
constexpr std::uint64_t kImageFileBudgetBytes = 64ull * 1024 * 1024;

// The side GL's textures may have. Until the GL thread has noted the real
// value, 16384 (what llvmpipe and most desktop drivers allow).
constexpr int kAssumedMaxTextureSize = 16384;
int maxTextureSize();
void noteMaxTextureSize(int side);
// Reads GL_MAX_TEXTURE_SIZE from the current context and notes it. GL
// thread only.
void noteMaxTextureSizeFromGl();

// Why an image of this size (pixels) cannot become a texture, or "" when it
// can: each side from 1 to maxSide, and width x height within the budget.
std::string imageSizeProblem(std::uint64_t width, std::uint64_t height, int maxSide = maxTextureSize(),
                             std::uint64_t pixelBudget = kImagePixelBudget);

}  // namespace quorvel::render
