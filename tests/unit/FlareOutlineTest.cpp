// The flare sprites' outlines: every point a visible texel can colour
// through bilinear filtering is inside, the black rest mostly outside, no
// cell is covered twice (the flare is added: a pixel drawn twice would be
// twice as bright), the repeat at the edges is honoured, deeper levels only
// widen the outline, and the level a sprite's size on screen reaches.
#include <gtest/gtest.h>

#include <limits>

#include "effects/FlareOutline.h"

namespace quorvel::effects {
namespace {

constexpr float kCells = kOutlineCells;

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

// How many of the outline's rectangles hold the point (u, v).
int coverings(const FlareOutline& outline, float u, float v) {
    int n = 0;
    for (const CellRect& r : outline.rects)
        if (u * kCells >= r.x0 && u * kCells <= r.x1 && v * kCells >= r.y0 && v * kCells <= r.y1) ++n;
    return n;
}

bool inside(const FlareOutline& outline, float u, float v) { return coverings(outline, u, v) > 0; }

float area(const FlareOutline& outline) {
    float cells = 0;
    for (const CellRect& r : outline.rects) cells += static_cast<float>((r.x1 - r.x0) * (r.y1 - r.y0));
    return cells / (kCells * kCells);
}

TEST(FlareOutline, HoldsWhatAVisibleTexelCanColourAndLeavesTheFarBlackOut) {
    std::vector<SpriteLevel> levels{blackLevel(16), blackLevel(8), blackLevel(4)};
    light(levels[0], 8, 5);
    const std::vector<FlareOutline> outlines = outlinesOverLevels(levels);
    ASSERT_EQ(outlines.size(), 3u);
    // Texel (8, 5) of 16 and the texel around it that bilinear reaches.
    for (float u : {7.01f / 16, 8.5f / 16, 9.99f / 16})
        for (float v : {4.01f / 16, 5.5f / 16, 6.99f / 16}) EXPECT_TRUE(inside(outlines[0], u, v)) << u << " " << v;
    for (const float far : {6.9f / 16, 10.1f / 16}) {
        EXPECT_FALSE(inside(outlines[0], far, 5.5f / 16)) << far;
        EXPECT_FALSE(inside(outlines[0], 8.5f / 16, far - 3.0f / 16)) << far;
    }
    EXPECT_FLOAT_EQ(area(outlines[0]), 3.0f * 3 / (16 * 16));
}

TEST(FlareOutline, AllBlackLevelsHaveNothingToDraw) {
    const std::vector<FlareOutline> outlines = outlinesOverLevels({blackLevel(8), blackLevel(4)});
    for (const FlareOutline& outline : outlines) EXPECT_TRUE(outline.empty());
}

TEST(FlareOutline, ATexelAtTheEdgeReachesAroundToTheOtherSide) {
    std::vector<SpriteLevel> levels{blackLevel(16)};
    light(levels[0], 15, 8);  // the right edge: the texture repeats
    const FlareOutline outline = outlinesOverLevels(levels)[0];
    EXPECT_TRUE(inside(outline, 0.99f, 8.5f / 16));
    EXPECT_TRUE(inside(outline, 0.01f, 8.5f / 16));
    EXPECT_FALSE(inside(outline, 0.5f, 8.5f / 16));
}

// A thin ray across a sprite, as the streaks are: its outline is a band
// along the ray, far smaller than the box around it, and no cell of it is
// covered twice however the runs of its rows line up.
TEST(FlareOutline, ARayKeepsToABandAndNoCellIsCoveredTwice) {
    std::vector<SpriteLevel> levels{blackLevel(128), blackLevel(64)};
    for (int i = 10; i < 118; ++i) light(levels[0], i, i), light(levels[0], 127 - i, i);  // an X
    for (int i = 5; i < 59; ++i) light(levels[1], i, i), light(levels[1], 63 - i, i);
    for (int y = 0; y < 32; ++y) light(levels[0], 64, y);  // and a stem, for runs that repeat row to row
    for (const FlareOutline& outline : outlinesOverLevels(levels)) {
        EXPECT_LT(area(outline), 0.25f);
        for (int y = 0; y < kOutlineCells; ++y)
            for (int x = 0; x < kOutlineCells; ++x)
                EXPECT_LE(coverings(outline, (x + 0.5f) / kCells, (y + 0.5f) / kCells), 1) << x << " " << y;
        EXPECT_TRUE(inside(outline, 64.5f / 128, 20.5f / 128));
        EXPECT_TRUE(inside(outline, 30.5f / 128, 30.5f / 128));
        EXPECT_FALSE(inside(outline, 30.5f / 128, 64.5f / 128));
    }
}

TEST(FlareOutline, DeeperLevelsOnlyWidenTheOutline) {
    std::vector<SpriteLevel> levels{blackLevel(16), blackLevel(8), blackLevel(4)};
    light(levels[0], 8, 8);
    light(levels[1], 4, 4);
    light(levels[2], 1, 2);  // the coarsest level spreads a glow further
    const std::vector<FlareOutline> outlines = outlinesOverLevels(levels);
    for (size_t deeper = 1; deeper < outlines.size(); ++deeper)
        for (int y = 0; y < kOutlineCells; ++y)
            for (int x = 0; x < kOutlineCells; ++x) {
                const float u = (x + 0.5f) / kCells, v = (y + 0.5f) / kCells;
                if (inside(outlines[deeper - 1], u, v)) {
                    EXPECT_TRUE(inside(outlines[deeper], u, v)) << deeper;
                }
            }
    EXPECT_FALSE(inside(outlines[0], 1.5f / 4, 2.5f / 4));
    EXPECT_TRUE(inside(outlines[2], 1.5f / 4, 2.5f / 4));
}

// The level of twice the ratio, and the next one that trilinear mixes in;
// level 0 alone while twice the ratio still magnifies.
TEST(DeepestLevelInUse, IsTheNextLevelAfterTwiceTheRatiosOrLevelZeroWhileMagnified) {
    const struct {
        int texels;
        float pixels;
        int level;
    } cases[] = {{256, 1000, 0}, {256, 600, 0}, {256, 512, 0}, {256, 400, 1}, {256, 256, 2},
                 {256, 100, 3},  {256, 64, 4},  {256, 1, 10}};
    for (const auto& c : cases) EXPECT_EQ(deepestLevelInUse(c.texels, c.pixels), c.level) << c.pixels;
    EXPECT_EQ(deepestLevelInUse(256, 0), std::numeric_limits<int>::max());  // not seen: every level
}

}  // namespace
}  // namespace quorvel::effects
