// Where a lens-flare sprite can add anything: the flare is added to the
// scene, so its black texels add nothing, and most of each sprite is black.
// An outline is an octagon in texture coordinates around every texel that
// is not black, widened by one texel of its level (bilinear filtering
// reaches one texel out), over mip levels 0 up to a given level (the
// sampler mixes two neighbouring levels). Drawing the outline instead of
// the whole quad gives the same picture with far fewer samples.
//
// The octagon is the tightest one with sides along the axes and the
// diagonals (what bounds the points in x, y, x + y and x - y), so it holds
// their convex hull; round glows and rings lose only their corners.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace quorvel::effects {

// One mip level as read back: width x height texels of four bytes (blue,
// green, red, alpha), bottom row first; texture coordinate (0, 0) is the
// first texel's corner.
struct SpriteLevel {
    int width = 0, height = 0;
    std::vector<uint8_t> bgra;
};

struct UvPoint {
    float u = 0, v = 0;
};

// Eight corners, counter-clockwise in (u, v), some of them possibly equal;
// no corners when nothing in the levels is visible.
struct FlareOutline {
    bool empty = true;
    std::array<UvPoint, 8> corners{};
};

// outlines[L] covers levels 0..L of `levels` (level 0 first).
std::vector<FlareOutline> outlinesOverLevels(const std::vector<SpriteLevel>& levels);

// The deepest mip level a sampler may read for a sprite of `texels` across
// drawn `pixels` across (its shorter side on screen): the level of the
// texel-to-pixel ratio rounded up (the second level of the trilinear mix),
// and one more for how loosely GPUs estimate that ratio.
int deepestLevelInUse(int texels, float pixels);

}  // namespace quorvel::effects
