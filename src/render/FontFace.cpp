#include "render/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quorvel::render {

namespace {

constexpr int kPadding = 1;  // blank texels between glyphs in the sheet

// Skips the control codes between the two printable ranges: index 94 gives 0x7e and index 95 gives
// 0xa0.
char32_t codePointAt(int index) {
    return index < 95 ? static_cast<char32_t>(0x20 + index) : static_cast<char32_t>(0xa0 + index - 95);
}

// FreeType counts in 64ths of a pixel, so adding 32 rounds to the nearest: 600 (9.375 pixels)
// gives 9 and 608 (9.5) gives 10.
int roundedPixels(FT_Pos twentySixSix) { return static_cast<int>((twentySixSix + 32) >> 6); }

// A grey bitmap with something in it, top row first (a positive pitch).
bool readableGrey(const FT_Bitmap& bitmap) {
    return bitmap.width > 0 && bitmap.rows > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.pitch > 0;
}

// A power of two wide enough for about sixteen ems a row.
int sheetWidthFor(int pixelSize) {
    // At 18 pixels the target is 288, so the width doubles from 64 to 512.
    int width = 64;
    while (width < pixelSize * 16) width *= 2;
    return width;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::open(const std::string& path, std::string& problem) {
    std::unique_ptr<FontFace> font(new FontFace());
    if (FT_Init_FreeType(&font->library_) != 0) {
        // Nulled so that the destructor, which runs on this early return, does not release a
        // library that never started.
        font->library_ = nullptr;
        problem = "FreeType could not start";
        return nullptr;
    }
    if (FT_New_Face(font->library_, path.c_str(), 0, &font->face_) != 0) {
        font->face_ = nullptr;
        problem = path + ": not a font FreeType can read";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(font->face_)) {
        problem = path + ": not a scalable font";
        return nullptr;
    }
    if (font->face_->family_name) font->family_ = font->face_->family_name;
    return font;
}

FontFace::~FontFace() {
    // The face goes first, because closing the library also frees the faces still open in it.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

GlyphSheet FontFace::rasterise(int pixelSize) const {
    GlyphSheet sheet;
    sheet.pixelSize = std::max(1, pixelSize);
    sheet.outlineWidth = outlineWidthFor(sheet.pixelSize);
    // The outline reaches outlineWidth past the glyph's outline, and its
    // anti-aliasing one pixel more at most; a further texel stays blank, so
    // nothing of it is cut at the quad's edge.
    sheet.outlineMargin = static_cast<int>(std::ceil(sheet.outlineWidth)) + 1;
    const int m = sheet.outlineMargin;
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(sheet.pixelSize));
    sheet.ascent = static_cast<int>((face_->size->metrics.ascender + 63) >> 6);
    sheet.descent = static_cast<int>((-face_->size->metrics.descender + 63) >> 6);

    // The outline is the glyph's own hinted outline stroked with round
    // joins, of which the outside border is kept: the glyph grown outward
    // by the stroke's radius, holes shrunk by as much.
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library_, &stroker) != 0) stroker = nullptr;
    if (stroker)
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(sheet.outlineWidth * 64)), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);

    // First the bitmaps and their places, row by row; then the two images.
    struct Rendered {
        std::vector<std::uint8_t> fill;     // the glyph's box, top row first
        std::vector<std::uint8_t> outline;  // the box grown by the margin, top row first
    };
    std::vector<Rendered> rendered(kSheetGlyphCount);
    sheet.width = sheetWidthFor(sheet.pixelSize);
    // The solid block first, then the glyphs beside and below it.
    sheet.solidX = sheet.solidY = kPadding;
    int penX = kPadding + kSolidTexels + kPadding, penY = kPadding, rowHeight = kSolidTexels;
    for (int i = 0; i < kSheetGlyphCount; ++i) {
        GlyphBox& box = sheet.glyphs[static_cast<std::size_t>(i)];
        if (FT_Load_Char(face_, codePointAt(i), FT_LOAD_DEFAULT) != 0) continue;  // left blank, no advance
        const FT_GlyphSlot slot = face_->glyph;
        box.advance = roundedPixels(slot->advance.x);
        // The hinted outline, kept for the stroke before the slot renders it.
        FT_Glyph stroked = nullptr;
        if (stroker && slot->format == FT_GLYPH_FORMAT_OUTLINE && FT_Get_Glyph(slot, &stroked) != 0)
            stroked = nullptr;
        const bool filled = FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0;
        const FT_Bitmap& bitmap = slot->bitmap;
        box.left = slot->bitmap_left;
        box.top = slot->bitmap_top;
        box.width = static_cast<int>(bitmap.width);
        box.height = static_cast<int>(bitmap.rows);
        // FreeType renders grey bitmaps top row first (a positive pitch).
        if (!filled || !readableGrey(bitmap)) {
            box.width = box.height = 0;
            if (stroked) FT_Done_Glyph(stroked);
            continue;
        }
        const int cellWidth = box.width + 2 * m, cellHeight = box.height + 2 * m;
        if (penX + cellWidth + kPadding > sheet.width) {
            penX = kPadding;
            penY += rowHeight + kPadding;
            rowHeight = 0;
        }
        box.atlasX = penX + m, box.atlasY = penY + m;
        penX += cellWidth + kPadding;
        rowHeight = std::max(rowHeight, cellHeight);
        Rendered& out = rendered[static_cast<std::size_t>(i)];
        out.fill.resize(static_cast<std::size_t>(box.width * box.height));
        for (int row = 0; row < box.height; ++row)
            std::memcpy(&out.fill[static_cast<std::size_t>(row * box.width)],
                        bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch,
                        static_cast<std::size_t>(box.width));

        // The outline's bitmap, placed in the grown box by its own corner
        // (it is always larger than the glyph's, so it covers the glyph).
        out.outline.assign(static_cast<std::size_t>(cellWidth * cellHeight), 0);
        if (stroked && FT_Glyph_StrokeBorder(&stroked, stroker, false, true) == 0 &&
            FT_Glyph_To_Bitmap(&stroked, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
            const FT_BitmapGlyphRec* grown = reinterpret_cast<FT_BitmapGlyph>(stroked);
            if (readableGrey(grown->bitmap)) {
                const int dx = grown->left - (box.left - m), dy = (box.top + m) - grown->top;
                for (int row = 0; row < static_cast<int>(grown->bitmap.rows); ++row)
                    for (int col = 0; col < static_cast<int>(grown->bitmap.width); ++col) {
                        const int x = col + dx, y = row + dy;
                        if (x < 0 || y < 0 || x >= cellWidth || y >= cellHeight) continue;  // never: see the margin
                        out.outline[static_cast<std::size_t>(y * cellWidth + x)] =
                            grown->bitmap.buffer[static_cast<std::ptrdiff_t>(row) * grown->bitmap.pitch + col];
                    }
            }
        } else {
            // No stroke: the glyph alone backs itself (no outline, no harm).
            for (int row = 0; row < box.height; ++row)
                std::memcpy(&out.outline[static_cast<std::size_t>((row + m) * cellWidth + m)],
                            &out.fill[static_cast<std::size_t>(row * box.width)], static_cast<std::size_t>(box.width));
        }
        if (stroked) FT_Done_Glyph(stroked);
    }
    if (stroker) FT_Stroker_Done(stroker);

    sheet.height = penY + rowHeight + kPadding;
    const std::size_t texels = static_cast<std::size_t>(sheet.width * sheet.height);
    sheet.coverage.assign(texels, 0);
    sheet.outline.assign(texels, 0);
    for (int y = sheet.solidY; y < sheet.solidY + kSolidTexels; ++y)
        for (int x = sheet.solidX; x < sheet.solidX + kSolidTexels; ++x)
            sheet.coverage[static_cast<std::size_t>(y * sheet.width + x)] =
                sheet.outline[static_cast<std::size_t>(y * sheet.width + x)] = 255;
    for (int i = 0; i < kSheetGlyphCount; ++i) {
        const GlyphBox& box = sheet.glyphs[static_cast<std::size_t>(i)];
        const Rendered& pixels = rendered[static_cast<std::size_t>(i)];
        if (pixels.fill.empty()) continue;
        for (int row = 0; row < box.height; ++row)
            std::memcpy(&sheet.coverage[static_cast<std::size_t>((box.atlasY + row) * sheet.width + box.atlasX)],
                        &pixels.fill[static_cast<std::size_t>(row * box.width)], static_cast<std::size_t>(box.width));
        const int cellWidth = box.width + 2 * m;
        for (int row = 0; row < box.height + 2 * m; ++row)
            std::memcpy(
                &sheet.outline[static_cast<std::size_t>((box.atlasY - m + row) * sheet.width + box.atlasX - m)],
                &pixels.outline[static_cast<std::size_t>(row * cellWidth)], static_cast<std::size_t>(cellWidth));
    }
    return sheet;
}

}  // namespace quorvel::render
