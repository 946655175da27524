// An image file's bytes through the path every image of the game takes: the
// file on disk, decoded by an ImageBatch worker into its mip-map chain
// (decodeMipChain: the header check, the decoder, level 0 straight from
// the decoder's bitmap or its 32-bit conversion, the levels below). Whatever
// the bytes: no crash, no double free, no decoding of a size the header
// check refuses; a refusal says why; a chain that comes back has level 0
// equal to the 32-bit bitmap a lone decodeImage32 gives for the same bytes,
// and every level below halves the one above down to 1x1.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "render/ImageBatch.h"
#include "render/ImageFile.h"
#include "render/ImageLimits.h"

using namespace quorvel;

namespace {

// One file per fuzzing process, rewritten for each input, in memory when the
// system has a memory-backed folder.
const std::string& scratchFile() {
    static const std::string path = [] {
        std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/quorvel-fuzz-image-XXXXXX");
        const int fd = mkstemp(pattern.data());
        if (fd < 0) std::abort();
        close(fd);
        std::atexit([] { unlink(scratchFile().c_str()); });
        return pattern;
    }();
    return path;
}

void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        check(static_cast<bool>(out));
    }
    render::DecodedImage image;
    {
        render::ImageBatch batch({scratchFile()}, 1);
        check(batch.holds(scratchFile()));
        image = batch.take(scratchFile());
    }
    std::string problem;
    FIBITMAP* bitmap = render::decodeImage32(data, size, &problem);
    if (image.chain.levels.empty()) {
        check(!image.problem.empty());  // a refusal always says why
        check(!bitmap || image.problem.find("cannot be converted") != std::string::npos);
        if (bitmap) FreeImage_Unload(bitmap);
        if (!bitmap) check(!problem.empty());
        return 0;
    }
    check(bitmap != nullptr);
    const unsigned width = FreeImage_GetWidth(bitmap), height = FreeImage_GetHeight(bitmap);
    check(FreeImage_GetBPP(bitmap) == 32 && FreeImage_GetBits(bitmap));
    check(render::imageSizeProblem(width, height).empty());

    const render::MipChain::Level& top = image.chain.levels.front();
    check(top.width == width && top.height == height);
    check(top.pixels.size() == std::size_t{width} * height * 4);
    for (unsigned y = 0; y < height; ++y)
        check(std::memcmp(&top.pixels[std::size_t{y} * width * 4], FreeImage_GetScanLine(bitmap, static_cast<int>(y)),
                          std::size_t{width} * 4) == 0);
    FreeImage_Unload(bitmap);

    for (std::size_t l = 1; l < image.chain.levels.size(); ++l) {
        const render::MipChain::Level& above = image.chain.levels[l - 1];
        const render::MipChain::Level& level = image.chain.levels[l];
        check(level.width == std::max(1u, above.width / 2) && level.height == std::max(1u, above.height / 2));
        check(level.pixels.size() == std::size_t{level.width} * level.height * 4);
    }
    const render::MipChain::Level& last = image.chain.levels.back();
    check(last.width == 1 && last.height == 1);
    return 0;
}
