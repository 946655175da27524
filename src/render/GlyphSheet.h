// GlyphSheet: one font at one pixel size, rasterised once into two coverage
// images of one byte a texel: the glyphs themselves, and the glyphs grown
// outward by a dark outline whose width follows the size (the backing that
// keeps a line readable over the sun and the bright Earth as over black
// space). With them each glyph's box and pen advance, and the plain layout
// of a line of text over it. No GL: the width of a line is known before any
// context exists, and the GL side (render/TextBatch) uploads the two images
// once as the two channels of its atlas.
//
// The outline changes no metric: advances, bearings and baselines are those
// of the glyphs alone, so a line keeps its width and place; only the quad a
// glyph is drawn on grows by the outline's margin on every side.
//
// The sheet holds printable ASCII and the Latin-1 letters and signs (U+00A0
// to U+00FF); any other character, and any byte that is not UTF-8, is drawn
// as '?'. Advances are whole pixels and pens start on whole pixels, so every
// glyph's texels land one to one on the screen's pixels: the text is as
// sharp as the rasteriser made it, at every size.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvel::render {

struct GlyphBox {
    int left = 0, top = 0;       // the bitmap's corner from the pen: right, and up from the baseline (pixels)
    int width = 0, height = 0;   // the glyph's bitmap, without its outline (pixels)
    int atlasX = 0, atlasY = 0;  // its top-left texel in the sheet (the outline's margin lies around it)
    int advance = 0;             // the pen's step (whole pixels)
};

constexpr int kSheetGlyphCount = 95 + 96;  // U+0020..U+007E and U+00A0..U+00FF
constexpr int kSolidTexels = 2;

// The outline's width at an em of `pixelSize` pixels: 1 pixel at the HUD's
// 18, growing with the size (2 at 36, 4 at 72), never under 1.
float outlineWidthFor(int pixelSize);

struct GlyphSheet {
    int pixelSize = 0;                       // the em, pixels
    int ascent = 0, descent = 0;             // the font's reach above and below the baseline (whole pixels, both >= 0)
    float outlineWidth = 0;                  // how far the outline reaches out of a glyph (pixels)
    int outlineMargin = 0;                   // blank texels kept around every glyph box for its outline
    int width = 0, height = 0;               // both coverage images (texels)
    std::vector<std::uint8_t> coverage;      // the glyphs: width * height bytes, top row first
    std::vector<std::uint8_t> outline;       // the glyphs grown by outlineWidth, the same layout
    std::array<GlyphBox, kSheetGlyphCount> glyphs{};
    // A block of kSolidTexels x kSolidTexels texels covered whole in both
    // images, at this top-left texel: a panel's quad shows it.
    int solidX = 0, solidY = 0;

    // The box of a code point; '?' for one the sheet does not hold.
    const GlyphBox& glyph(char32_t codePoint) const;
};

// The index of a code point in the sheet; -1 for one it does not hold.
int sheetIndex(char32_t codePoint);

// The next code point of UTF-8 text at `at`, which moves past it; U+FFFD for
// a byte that does not start a whole, shortest-form sequence (one byte is
// then consumed).
char32_t nextCodePoint(const std::string& text, std::size_t& at);

// The sum of the advances (pixels).
int lineWidth(const GlyphSheet& sheet, const std::string& text);

// One glyph on the screen with its outline: the glyph's box grown by the
// sheet's outline margin, in window pixels from the lower-left corner, and
// the texels it shows (top-left corner of the grown box, the size is the
// same).
struct GlyphQuad {
    int x, y;           // the box's lower-left pixel
    int width, height;
    int atlasX, atlasY;
};

// The quads of a line whose baseline starts at pixel (x, y); blank glyphs
// add none. Appends to `out`.
void layoutLine(const GlyphSheet& sheet, const std::string& text, int x, int y, std::vector<GlyphQuad>& out);

}  // namespace quorvel::render
