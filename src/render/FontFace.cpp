/*
 * Opens a font with FreeType and packs its glyphs into one coverage image. Rasterising takes two
 * passes: the first renders each glyph, copies its pixels and assigns its place, the second copies
 * them into the sheet, whose height is known only once the last row is placed. The face's pixel
 * size and glyph slot are reused by each call.
 */
#include "render/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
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
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(sheet.pixelSize));

    // First the bitmaps and their places, row by row; then one image.
    struct Rendered {
        std::vector<std::uint8_t> pixels;  // top row first
    };
    // Each bitmap is copied out because the next FT_Load_Char overwrites the glyph slot.
    std::vector<Rendered> rendered(kSheetGlyphCount);
    sheet.width = sheetWidthFor(sheet.pixelSize);
    int penX = kPadding, penY = kPadding, rowHeight = 0;
    for (int i = 0; i < kSheetGlyphCount; ++i) {
        GlyphBox& box = sheet.glyphs[static_cast<std::size_t>(i)];
        if (FT_Load_Char(face_, codePointAt(i), FT_LOAD_RENDER) != 0) continue;  // left blank, no advance
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // Set before the check for an empty bitmap, so a space keeps its advance though it has no
        // pixels.
        box.advance = roundedPixels(slot->advance.x);
        box.left = slot->bitmap_left;
        box.top = slot->bitmap_top;
        box.width = static_cast<int>(bitmap.width);
        box.height = static_cast<int>(bitmap.rows);
        // FreeType renders grey bitmaps top row first (a positive pitch).
        if (box.width == 0 || box.height == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch <= 0) {
            box.width = box.height = 0;
            continue;
        }
        // In a 512 wide sheet, a 12 wide glyph at 500 would need 513 with its padding, so it
        // starts a new row, one texel below the tallest glyph of the last.
        if (penX + box.width + kPadding > sheet.width) {
            penX = kPadding;
            penY += rowHeight + kPadding;
            rowHeight = 0;
        }
        box.atlasX = penX, box.atlasY = penY;
        penX += box.width + kPadding;
        rowHeight = std::max(rowHeight, box.height);
        std::vector<std::uint8_t>& pixels = rendered[static_cast<std::size_t>(i)].pixels;
        pixels.resize(static_cast<std::size_t>(box.width * box.height));
        for (int row = 0; row < box.height; ++row)
            std::memcpy(&pixels[static_cast<std::size_t>(row * box.width)],
                        bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch,
                        static_cast<std::size_t>(box.width));
    }
    sheet.height = penY + rowHeight + kPadding;
    // The zero fill is what leaves the padding blank.
    sheet.coverage.assign(static_cast<std::size_t>(sheet.width * sheet.height), 0);
    for (int i = 0; i < kSheetGlyphCount; ++i) {
        const GlyphBox& box = sheet.glyphs[static_cast<std::size_t>(i)];
        const std::vector<std::uint8_t>& pixels = rendered[static_cast<std::size_t>(i)].pixels;
        // Glyphs skipped in the first pass have no pixels to copy.
        for (int row = 0; row < box.height && !pixels.empty(); ++row)
            std::memcpy(&sheet.coverage[static_cast<std::size_t>((box.atlasY + row) * sheet.width + box.atlasX)],
                        &pixels[static_cast<std::size_t>(row * box.width)], static_cast<std::size_t>(box.width));
    }
    return sheet;
}

}  // namespace quorvel::render
