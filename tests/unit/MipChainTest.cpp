// The mip-map chain every image is uploaded with: each level
// the rounded 2x2 box average of the one above, edges repeated for an odd
// side, down to 1x1. (tests/gl/StagedTextureTest.cpp holds it to the
// driver's own mip-maps.)
#include <gtest/gtest.h>

#include <vector>

#include "render/MipChain.h"

namespace quorvel::render {
namespace {

MipChain::Level levelOf(unsigned width, unsigned height, const std::vector<unsigned char>& grey) {
    MipChain::Level level;
    level.width = width, level.height = height;
    for (unsigned char v : grey) level.pixels.insert(level.pixels.end(), {v, v, v, 255});
    return level;
}

std::vector<unsigned char> greyOf(const MipChain::Level& level) {
    std::vector<unsigned char> grey;
    for (size_t i = 0; i < level.pixels.size(); i += 4) grey.push_back(level.pixels[i]);
    return grey;
}

TEST(MipChainTest, EachLevelIsTheRoundedBoxAverageOfTheOneAbove) {
    struct Case {
        const char* what;
        unsigned width, height;
        std::vector<unsigned char> grey;
        unsigned halfWidth, halfHeight;
        std::vector<unsigned char> half;
    };
    const Case cases[] = {
        {"2x2 to one", 2, 2, {0, 10, 20, 30}, 1, 1, {15}},
        {"rounds half up", 2, 2, {0, 0, 1, 1}, 1, 1, {1}},
        {"4x2 to 2x1", 4, 2, {0, 4, 100, 100, 8, 12, 200, 204}, 2, 1, {6, 151}},
        {"a row stays a row", 4, 1, {10, 20, 30, 40}, 2, 1, {15, 35}},
        {"an odd side repeats its edge", 3, 1, {10, 20, 90}, 1, 1, {15}},
        {"1x1 stays", 1, 1, {77}, 1, 1, {77}},
    };
    for (const Case& c : cases) {
        const MipChain::Level half = halveLevel(levelOf(c.width, c.height, c.grey));
        EXPECT_EQ(half.width, c.halfWidth) << c.what;
        EXPECT_EQ(half.height, c.halfHeight) << c.what;
        EXPECT_EQ(greyOf(half), c.half) << c.what;
        for (size_t i = 3; i < half.pixels.size(); i += 4) EXPECT_EQ(half.pixels[i], 255) << c.what;
    }
}

TEST(MipChainTest, NoImageNoChain) { EXPECT_TRUE(buildMipChain(nullptr).levels.empty()); }

}  // namespace
}  // namespace quorvel::render
