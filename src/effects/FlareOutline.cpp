#include "effects/FlareOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvel::effects {

namespace {

constexpr int kCells = kOutlineCells;
static_assert(kCells <= 255, "cells are counted in bytes");

int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int ceilDiv(int a, int b) { return -floorDiv(-a, b); }

// Which cells each visible texel of one level can colour, added to `lit`
// (kCells x kCells, row by row). Texel i of n colours texture coordinates
// strictly between (i - 1) / n and (i + 2) / n, around the edges too
// (the sprites repeat).
void addLevel(const SpriteLevel& level, std::vector<bool>& lit) {
    auto cellsOf = [](int i, int n, int& first, int& last) {
        first = floorDiv((i - 1) * kCells, n);
        last = ceilDiv((i + 2) * kCells, n) - 1;
        if (last - first >= kCells) first = 0, last = kCells - 1;  // reaches all the way round
    };
    auto wrap = [](int c) { return ((c % kCells) + kCells) % kCells; };
    for (int y = 0; y < level.height; ++y) {
        int firstRow = 0, lastRow = 0;
        cellsOf(y, level.height, firstRow, lastRow);
        for (int x = 0; x < level.width; ++x) {
            const uint8_t* t = &level.bgra[4 * (static_cast<size_t>(y) * static_cast<size_t>(level.width) + x)];
            if (t[0] == 0 && t[1] == 0 && t[2] == 0) continue;  // black adds nothing
            int firstColumn = 0, lastColumn = 0;
            cellsOf(x, level.width, firstColumn, lastColumn);
            for (int row = firstRow; row <= lastRow; ++row)
                for (int column = firstColumn; column <= lastColumn; ++column)
                    lit[static_cast<size_t>(wrap(row) * kCells + wrap(column))] = true;
        }
    }
}

// The lit cells as rectangles: each row's runs, a run carried down while
// the next row has the very same run.
FlareOutline rectanglesOf(const std::vector<bool>& lit) {
    FlareOutline outline;
    std::vector<size_t> open, stillOpen;  // rectangles that reach the row above
    for (int y = 0; y < kCells; ++y) {
        stillOpen.clear();
        for (int x = 0; x < kCells;) {
            if (!lit[static_cast<size_t>(y * kCells + x)]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < kCells && lit[static_cast<size_t>(y * kCells + x)]) ++x;
            size_t carried = outline.rects.size();
            for (size_t r : open)
                if (outline.rects[r].x0 == start && outline.rects[r].x1 == x) carried = r;
            if (carried == outline.rects.size())
                outline.rects.push_back(CellRect{static_cast<uint8_t>(start), static_cast<uint8_t>(y),
                                                 static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
            outline.rects[carried].y1 = static_cast<uint8_t>(y + 1);
            stillOpen.push_back(carried);
        }
        open.swap(stillOpen);
    }
    return outline;
}

}  // namespace

std::vector<FlareOutline> outlinesOverLevels(const std::vector<SpriteLevel>& levels) {
    std::vector<FlareOutline> outlines;
    std::vector<bool> lit(static_cast<size_t>(kCells * kCells), false);
    for (const SpriteLevel& level : levels) {
        addLevel(level, lit);
        outlines.push_back(rectanglesOf(lit));
    }
    return outlines;
}

int deepestLevelInUse(int texels, float pixels) {
    if (!(pixels > 0)) return std::numeric_limits<int>::max();
    // GL lets a GPU estimate the ratio up to twice too high: one level more.
    const float level = std::log2(static_cast<float>(texels) / pixels) + 1;
    if (level <= 0) return 0;  // magnified even so: level 0 alone
    return static_cast<int>(std::min(std::floor(level), 64.0f)) + 1;  // the mix of two levels
}

}  // namespace quorvel::effects
