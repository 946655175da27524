// An image file's bytes through the header check and the decoder, as a
// texture gets them. Whatever the bytes: no crash, no decoding of a size the
// header check refuses, and a bitmap that comes back is 32-bit, non-empty
// and within the limits.
#include <cstdint>
#include <cstdlib>

#include "render/ImageFile.h"
#include "render/ImageLimits.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    FIBITMAP* bitmap = render::decodeImage32(data, size, &problem);
    if (!bitmap) {
        if (problem.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const unsigned width = FreeImage_GetWidth(bitmap), height = FreeImage_GetHeight(bitmap);
    if (FreeImage_GetBPP(bitmap) != 32 || !FreeImage_GetBits(bitmap)) std::abort();
    if (!render::imageSizeProblem(width, height).empty()) std::abort();
    // The last pixel is where a short bitmap would end early.
    const BYTE* pixels = FreeImage_GetBits(bitmap);
    const std::size_t last = FreeImage_GetPitch(bitmap) * (height - 1) + 4ull * (width - 1);
    volatile BYTE touched = pixels[last + 3];
    (void)touched;
    FreeImage_Unload(bitmap);
    return 0;
}
