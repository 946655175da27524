#include "effects/FlareOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvel::effects {

namespace {

// The bounds of a point set in x, y, x + y and x - y.
struct Slabs {
    float lowX = std::numeric_limits<float>::max(), highX = -std::numeric_limits<float>::max();
    float lowY = lowX, highY = highX, lowSum = lowX, highSum = highX, lowDiff = lowX, highDiff = highX;
    bool any = false;

    void add(float x, float y) {
        any = true;
        lowX = std::min(lowX, x), highX = std::max(highX, x);
        lowY = std::min(lowY, y), highY = std::max(highY, y);
        lowSum = std::min(lowSum, x + y), highSum = std::max(highSum, x + y);
        lowDiff = std::min(lowDiff, x - y), highDiff = std::max(highDiff, x - y);
    }
};

// The texture coordinates (along one axis) that texel i of n can reach
// with bilinear filtering, by a texel and a half, and around the edge
// (textures repeat), as the ends of the stretches.
std::vector<float> reach(int i, float n) {
    const float low = (static_cast<float>(i) - 1) / n, high = (static_cast<float>(i) + 2) / n;
    std::vector<float> ends{std::max(0.0f, low), std::min(1.0f, high)};
    if (low < 0) ends.insert(ends.end(), {1 + low, 1.0f});
    if (high > 1) ends.insert(ends.end(), {0.0f, high - 1});
    return ends;
}

// Every visible texel of one level, widened by a texel and kept within the
// quad, as the corners of its square.
void addLevel(const SpriteLevel& level, Slabs& slabs) {
    const float w = static_cast<float>(level.width), h = static_cast<float>(level.height);
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x) {
            const uint8_t* t = &level.bgra[4 * (static_cast<size_t>(y) * level.width + x)];
            if (t[0] == 0 && t[1] == 0 && t[2] == 0) continue;  // black adds nothing
            std::vector<float> us = reach(x, w), vs = reach(y, h);
            for (float u : us)
                for (float v : vs) slabs.add(u, v);
        }
}

// The octagon of the slabs, counter-clockwise from the bottom side.
FlareOutline octagon(const Slabs& s) {
    FlareOutline outline;
    if (!s.any) return outline;
    outline.empty = false;
    outline.corners = {UvPoint{s.highDiff + s.lowY, s.lowY},  UvPoint{s.highX, s.highX - s.highDiff},
                       UvPoint{s.highX, s.highSum - s.highX}, UvPoint{s.highSum - s.highY, s.highY},
                       UvPoint{s.lowDiff + s.highY, s.highY}, UvPoint{s.lowX, s.lowX - s.lowDiff},
                       UvPoint{s.lowX, s.lowSum - s.lowX},    UvPoint{s.lowSum - s.lowY, s.lowY}};
    return outline;
}

}  // namespace

std::vector<FlareOutline> outlinesOverLevels(const std::vector<SpriteLevel>& levels) {
    std::vector<FlareOutline> outlines;
    Slabs slabs;
    for (const SpriteLevel& level : levels) {
        addLevel(level, slabs);
        outlines.push_back(octagon(slabs));
    }
    return outlines;
}

int deepestLevelInUse(int texels, float pixels) {
    if (!(pixels > 0)) return std::numeric_limits<int>::max();
    const float level = std::ceil(std::log2(static_cast<float>(texels) / pixels));
    return std::max(0, static_cast<int>(level)) + 1;
}

}  // namespace quorvel::effects
