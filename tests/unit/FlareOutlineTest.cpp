// The flare sprites' outlines: every point a visible texel can colour
// through bilinear filtering is inside, the black rest mostly outside, the
// repeat at the edges is honoured, deeper levels only widen the outline, and
// the level a sprite's size on screen reaches.
#include <gtest/gtest.h>

#include <limits>

#include "effects/FlareOutline.h"

namespace quorvel::effects {
namespace {

SpriteLevel blackLevel(int size) {
    SpriteLevel level;
    level.width = level.height = size;
    level.bgra.assign(4u * static_cast<size_t>(size * size), 0);
    return level;
}

void light(SpriteLevel& level, int x, int y) {
    uint8_t* t = &level.bgra[4u * static_cast<size_t>(y * level.width + x)];
    t[0] = 0, t[1] = 0, t[2] = 40, t[3] = 255;  // dim red is visible too
}

// Inside or on the edge of the counter-clockwise octagon.
bool inside(const FlareOutline& outline, float u, float v) {
    if (outline.empty) return false;
    for (size_t k = 0; k < 8; ++k) {
        const UvPoint& a = outline.corners[k];
        const UvPoint& b = outline.corners[(k + 1) % 8];
        if ((b.u - a.u) * (v - a.v) - (b.v - a.v) * (u - a.u) < -1e-6f) return false;
    }
    return true;
}

TEST(FlareOutline, HoldsWhatAVisibleTexelCanColourAndLeavesTheFarBlackOut) {
    std::vector<SpriteLevel> levels{blackLevel(16), blackLevel(8), blackLevel(4)};
    light(levels[0], 8, 5);
    const std::vector<FlareOutline> outlines = outlinesOverLevels(levels);
    ASSERT_EQ(outlines.size(), 3u);
    // Texel (8, 5) of 16 and the half texel around it that bilinear reaches.
    for (float u : {7.5f / 16, 8.5f / 16, 9.5f / 16})
        for (float v : {4.5f / 16, 5.5f / 16, 6.5f / 16}) EXPECT_TRUE(inside(outlines[0], u, v)) << u << " " << v;
    for (const auto& far : {UvPoint{0.1f, 0.1f}, UvPoint{0.9f, 0.9f}, UvPoint{0.5f, 0.8f}})
        EXPECT_FALSE(inside(outlines[0], far.u, far.v)) << far.u << " " << far.v;
}

TEST(FlareOutline, AllBlackLevelsHaveNothingToDraw) {
    const std::vector<FlareOutline> outlines = outlinesOverLevels({blackLevel(8), blackLevel(4)});
    for (const FlareOutline& outline : outlines) EXPECT_TRUE(outline.empty);
}

TEST(FlareOutline, ATexelAtTheEdgeReachesAroundToTheOtherSide) {
    std::vector<SpriteLevel> levels{blackLevel(16)};
    light(levels[0], 15, 8);  // the right edge: the texture repeats
    const FlareOutline outline = outlinesOverLevels(levels)[0];
    EXPECT_TRUE(inside(outline, 0.99f, 8.5f / 16));
    EXPECT_TRUE(inside(outline, 0.01f, 8.5f / 16));
}

TEST(FlareOutline, DeeperLevelsOnlyWidenTheOutline) {
    std::vector<SpriteLevel> levels{blackLevel(16), blackLevel(8), blackLevel(4)};
    light(levels[0], 8, 8);
    light(levels[1], 4, 4);
    light(levels[2], 1, 2);  // the coarsest level spreads a glow further
    const std::vector<FlareOutline> outlines = outlinesOverLevels(levels);
    for (size_t deeper = 1; deeper < outlines.size(); ++deeper)
        for (const UvPoint& corner : outlines[deeper - 1].corners)
            EXPECT_TRUE(inside(outlines[deeper], corner.u, corner.v)) << "level " << deeper;
    EXPECT_FALSE(inside(outlines[0], 1.5f / 4, 2.5f / 4));
    EXPECT_TRUE(inside(outlines[2], 1.5f / 4, 2.5f / 4));
}

TEST(DeepestLevelInUse, IsTheRatioLevelRoundedUpAndOneMore) {
    const struct {
        int texels;
        float pixels;
        int level;
    } cases[] = {{256, 256, 1}, {256, 64, 3}, {256, 100, 3}, {256, 1000, 1}, {256, 1, 9}};
    for (const auto& c : cases) EXPECT_EQ(deepestLevelInUse(c.texels, c.pixels), c.level) << c.pixels;
    EXPECT_EQ(deepestLevelInUse(256, 0), std::numeric_limits<int>::max());  // not seen: every level
}

}  // namespace
}  // namespace quorvel::effects
