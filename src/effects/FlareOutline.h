// Where a lens-flare sprite can add anything: the flare is added to the
// scene, so its black texels add nothing, and most of each sprite is black
// (the streaks are a few thin rays). An outline is the set of cells, on a
// grid of kOutlineCells x kOutlineCells over the sprite, that a visible
// texel can colour: each texel that is not black, widened by one texel of
// its level (bilinear filtering reaches one texel out), over mip levels 0 up
// to a given level (the sampler mixes two neighbouring levels). Drawing the
// outline instead of the whole quad gives the same picture with far fewer
// samples.
//
// The cells go out as rectangles that never overlap (the flare is added,
// so a pixel drawn twice would be twice as bright): runs of cells along a
// row, merged with the same run in the rows below.
#pragma once

#include <cstdint>
#include <vector>

namespace quorvel::effects {

constexpr int kOutlineCells = 128;

// One mip level as read back: width x height texels of four bytes (blue,
// green, red, alpha), bottom row first; texture coordinate (0, 0) is the
// first texel's corner.
struct SpriteLevel {
    int width = 0, height = 0;
    std::vector<uint8_t> bgra;
};

// Cells [x0, x1) x [y0, y1); cell (0, 0) starts at texture coordinate (0, 0),
// and cell x spans u in [x, x + 1) / kOutlineCells.
struct CellRect {
    uint8_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct FlareOutline {
    std::vector<CellRect> rects;  // none when nothing in the levels is visible
    bool empty() const { return rects.empty(); }
};

// outlines[L] covers levels 0..L of `levels` (level 0 first).
std::vector<FlareOutline> outlinesOverLevels(const std::vector<SpriteLevel>& levels);

// The deepest mip level a sampler may read for a sprite of `texels` across
// drawn `pixels` across (its shorter side on screen). GL lets a GPU
// estimate the texel-to-pixel ratio up to twice the true one, so its level
// is taken one higher: level 0 alone when the sprite is magnified even so,
// otherwise the second level of the trilinear mix at that level.
int deepestLevelInUse(int texels, float pixels);

}  // namespace quorvel::effects
