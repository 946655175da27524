// Reading the game's screen the way a player does: where the astronaut is,
// whether a line of HUD text is up, whether the scene moved between two
// looks. Everything here is measured on the 1280x720 screen the e2e tests
// ask for.
//
// The astronaut is found by its suit: the only thing in the lower half that
// is white in solid patches. Stars and particles are white too, but they are
// single dots, so a pixel only counts when a whole 5x5 square around it is
// white. The gauge in the lower right is left out; its face has white marks.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "support/Process.h"

namespace quorvel::testing {

constexpr int kScreenWidth = 1280, kScreenHeight = 720;

// The gauge's corner on screen (pixels from the top left).
constexpr int kGaugeLeft = 1065, kGaugeTop = 575;

// HUD text is grey (0.5, 0.5, 0.5), its edges anti-aliased: over the dark
// sky a pixel is text from about 40 % cover up to the full grey, and stays
// grey (the sky's own tint is a few levels at most).
constexpr Rgb kHudGrey{128, 128, 128};
inline bool hudTextPixel(const Rgb& p) {
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) <= 12 && p.r >= 48 && p.r <= kHudGrey.r + 12;
}
// A pixel the glyphs cover whole: the grey itself, the same over any scene.
inline bool hudTextSolidPixel(const Rgb& p) { return near(p, kHudGrey, 12); }

struct Figure {
    int patches = 0;  // sample points inside solid white
    double meanX = 0, meanY = 0;
    int left = 0, right = 0, top = 0, bottom = 0;

    bool seen() const { return patches >= 40; }
};

inline bool solidWhiteAround(const Screenshot& shot, int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const Rgb& p = shot.at(x + dx, y + dy);
            if (std::min({p.r, p.g, p.b}) < 200) return false;
        }
    return true;
}

// The astronaut in the lower part of the screen (below the home screen's
// text strip), sampled every second pixel; the gauge's corner is left out
// (another corner for a smaller window's gauge).
inline Figure astronautOn(const Screenshot& shot, int gaugeLeft = kGaugeLeft, int gaugeTop = kGaugeTop) {
    Figure figure;
    if (shot.width != kScreenWidth || shot.height != kScreenHeight) return figure;
    double sumX = 0, sumY = 0;
    figure.left = shot.width, figure.top = shot.height;
    for (int y = 440; y < shot.height - 3; y += 2)
        for (int x = 3; x < shot.width - 3; x += 2) {
            if (x >= gaugeLeft - 3 && x < gaugeLeft + 150 && y >= gaugeTop - 3) continue;
            if (!solidWhiteAround(shot, x, y)) continue;
            ++figure.patches;
            sumX += x, sumY += y;
            figure.left = std::min(figure.left, x), figure.right = std::max(figure.right, x);
            figure.top = std::min(figure.top, y), figure.bottom = std::max(figure.bottom, y);
        }
    if (figure.patches > 0) figure.meanX = sumX / figure.patches, figure.meanY = sumY / figure.patches;
    return figure;
}

struct TextLine {
    int pixels = 0;     // grey text pixels in the line's row
    int rightmost = -1; // where the line ends
};

// The grey HUD line whose baseline is y pixels above the bottom edge, in the
// left part of the screen where the option lines start (x = 10).
inline TextLine hudLine(const Screenshot& shot, int yFromBottom, int x0 = 0, int x1 = 700) {
    TextLine line;
    if (shot.width != kScreenWidth) return line;
    const int baseline = shot.height - yFromBottom;
    for (int y = std::max(0, baseline - 16); y < std::min(shot.height, baseline + 5); ++y)
        for (int x = x0; x < x1; ++x)
            if (hudTextPixel(shot.at(x, y))) {
                ++line.pixels;
                line.rightmost = std::max(line.rightmost, x);
            }
    return line;
}
// Whether a line starting at x = 10 is up: its first words are there.
inline bool lineShown(const Screenshot& shot, int yFromBottom) { return hudLine(shot, yFromBottom, 0, 140).pixels > 150; }

// Pixels that differ by more than the tolerance in some channel, outside
// the rectangle [x0, x1) x [y0, y1) that is left out of the comparison.
inline int changedPixels(const Screenshot& a, const Screenshot& b, int tolerance, int x0 = 0, int y0 = 0, int x1 = 0,
                         int y1 = 0) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    int changed = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (x >= x0 && x < x1 && y >= y0 && y < y1) continue;
            changed += near(a.at(x, y), b.at(x, y), tolerance) ? 0 : 1;
        }
    return changed;
}

// Bright pixels of the home screen's title ("quorvel", left of the centre).
inline int homeTitlePixels(const Screenshot& shot) {
    int bright = 0;
    for (int y = 440; y < 470; ++y)
        for (int x = 470; x < 565; ++x) bright += shot.at(x, y).r + shot.at(x, y).g + shot.at(x, y).b > 600 ? 1 : 0;
    return bright;
}

// The title's own pale cyan there: nothing the game writes over it (grey
// and gold lines on a dark block) has that tint.
inline int homeTitleCyanPixels(const Screenshot& shot) {
    int cyan = 0;
    for (int y = 440; y < 470; ++y)
        for (int x = 470; x < 565; ++x) {
            const Rgb& p = shot.at(x, y);
            cyan += (p.b - p.r > 25 && p.g > 150) ? 1 : 0;
        }
    return cyan;
}

// Pixels of the game-over image's coral letters in the middle of a
// 1280x720 screen; nothing else there is that red while the fall speed
// leaves the scene untinted.
inline int gameOverPixels(const Screenshot& shot) {
    int coral = 0;
    for (int y = 400; y < 520; ++y)
        for (int x = 400; x < 880; ++x) {
            const Rgb& p = shot.at(x, y);
            coral += (p.r > 200 && p.g > 50 && p.g < 170 && p.b < 160 && p.r - p.g > 80) ? 1 : 0;
        }
    return coral;
}
inline bool gameOverShown(const Screenshot& shot) { return gameOverPixels(shot) > 400; }

}  // namespace quorvel::testing
