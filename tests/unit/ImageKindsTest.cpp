// Every pixel layout an image editor saves, through the path the game's
// images take at start-up: the decoding workers of ImageBatch, each
// building the image's mip-map chain from the decoded file. Each kind loads
// as its 32-bit conversion gives it, or is refused with the reason, never
// a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/ImageBatch.h"
#include "render/ImageFile.h"
#include "support/Fixtures.h"
#include "support/ImageKinds.h"

namespace quorvel::render {
namespace {

// Writes every kind to disk first, hands the whole list of paths to one batch, then takes the
// results back by path and compares each with what its kind expects.
TEST(ImageKinds, EveryLayoutLoadsThroughTheDecodingWorkersAsItsThirtyTwoBitConversion) {
    const std::vector<testing::ImageKind> kinds = testing::imageKinds();
    testing::ScratchDirectory folder;
    std::vector<std::string> paths;
    for (const testing::ImageKind& kind : kinds) {
        ASSERT_FALSE(kind.bytes.empty()) << kind.name << ": the encoder wrote nothing";
        paths.push_back(folder.write(kind.name, kind.bytes).string());
    }
    ImageBatch batch(paths, 2);
    for (size_t i = 0; i < kinds.size(); ++i) {
        const testing::ImageKind& kind = kinds[i];
        const DecodedImage image = batch.take(paths[i]);
        // A kind that carries a refusal text must give no levels at all and a reason containing
        // that text. The pixel checks are skipped, as there is no level to read.
        if (!kind.refusal.empty()) {
            EXPECT_TRUE(image.chain.levels.empty()) << kind.name;
            EXPECT_NE(image.problem.find(kind.refusal), std::string::npos) << kind.name << ": " << image.problem;
            continue;
        }
        // Stops the test here, because front() and back() on an empty list are undefined.
        ASSERT_FALSE(image.chain.levels.empty()) << kind.name << ": " << image.problem;
        const MipChain::Level& top = image.chain.levels.front();
        EXPECT_EQ(top.width, kind.width) << kind.name;
        EXPECT_EQ(top.height, kind.height) << kind.name;
        // Four bytes a pixel with no padding between rows, so a 16 x 16 level holds 1024 bytes.
        // The braces widen the width before the multiplication, and the size must hold before the
        // corner bytes are read.
        ASSERT_EQ(top.pixels.size(), size_t{top.width} * top.height * 4) << kind.name;
        const unsigned char* corner = top.pixels.data();  // the bottom row comes first
        // FreeImage's FI_RGBA constants give each channel's place in the pixel, which depends on
        // the platform's byte order. The casts to int make a failure print numbers and not
        // characters.
        EXPECT_EQ(int(corner[FI_RGBA_RED]), int(kind.red)) << kind.name;
        EXPECT_EQ(int(corner[FI_RGBA_GREEN]), int(kind.green)) << kind.name;
        EXPECT_EQ(int(corner[FI_RGBA_BLUE]), int(kind.blue)) << kind.name;
        EXPECT_EQ(int(corner[FI_RGBA_ALPHA]), int(kind.alpha)) << kind.name;
        // The chain must go all the way down to a single pixel, also for images that are not
        // square.
        const MipChain::Level& last = image.chain.levels.back();
        EXPECT_TRUE(last.width == 1 && last.height == 1) << kind.name;
    }
}

TEST(ImageKinds, ALoneTextureDecodesEachLayoutAsTheWorkersDo) {
    testing::ScratchDirectory folder;
    for (const testing::ImageKind& kind : testing::imageKinds()) {
        std::string problem;
        const MipChain chain = decodeMipChain(folder.write(kind.name, kind.bytes).string(), &problem);
        if (!kind.refusal.empty()) {
            EXPECT_TRUE(chain.levels.empty() && problem.find(kind.refusal) != std::string::npos) << kind.name;
            continue;
        }
        ASSERT_FALSE(chain.levels.empty()) << kind.name << ": " << problem;
        // The same bytes are decoded a second time straight from memory, which gives the row to
        // compare with.
        FIBITMAP* bitmap = decodeImage32(reinterpret_cast<const unsigned char*>(kind.bytes.data()), kind.bytes.size());
        ASSERT_NE(bitmap, nullptr) << kind.name;
        const unsigned char* expected = FreeImage_GetScanLine(bitmap, 0);
        EXPECT_EQ(std::vector<unsigned char>(chain.levels[0].pixels.begin(), chain.levels[0].pixels.begin() + 4 * kind.width),
                  std::vector<unsigned char>(expected, expected + 4 * kind.width))
            << kind.name << ": the bottom row differs from FreeImage's own 32-bit conversion";
        FreeImage_Unload(bitmap);
    }
}

}  // namespace
}  // namespace quorvel::render
