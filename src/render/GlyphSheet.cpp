/*
 * Measuring and laying out a line walk the text the same way: nextCodePoint() reads a character
 * and moves the position on, sheetIndex() maps it to a slot, and glyph() gives that slot's box.
 * lineWidth() and layoutLine() add up the same advances, so the measured width is exactly how far
 * the pen travels.
 */
#include "render/GlyphSheet.h"

namespace quorvel::render {

namespace {
constexpr char32_t kReplacement = 0xfffd;

bool continuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }
}  // namespace

float outlineWidthFor(int pixelSize) { return pixelSize <= 18 ? 1.0f : static_cast<float>(pixelSize) / 18.0f; }

int sheetIndex(char32_t codePoint) {
    if (codePoint >= 0x20 && codePoint <= 0x7e) return static_cast<int>(codePoint - 0x20);
    // The second range follows the 95 ASCII slots: '~' is 94, U+00A0 is 95 and U+00FF is 190, the
    // last.
    if (codePoint >= 0xa0 && codePoint <= 0xff) return 95 + static_cast<int>(codePoint - 0xa0);
    return -1;
}

const GlyphBox& GlyphSheet::glyph(char32_t codePoint) const {
    const int index = sheetIndex(codePoint);
    return glyphs[static_cast<std::size_t>(index >= 0 ? index : sheetIndex(U'?'))];
}

// `at` must be below text.size(). Every path moves it by at least one byte, which ends the
// callers' loops.
char32_t nextCodePoint(const std::string& text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t value = 0, smallest = 0;
    if (lead < 0x80) {
        at += 1;
        return lead;
    } else if ((lead & 0xe0) == 0xc0) {
        length = 2, value = lead & 0x1f, smallest = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3, value = lead & 0x0f, smallest = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        at += 1;
        return kReplacement;
    }
    // Checked before the loop below, which would otherwise read past the end of a sequence cut
    // short.
    if (at + static_cast<std::size_t>(length) > text.size()) {
        at += 1;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        if (!continuation(byte(at + static_cast<std::size_t>(i)))) {
            at += 1;
            return kReplacement;
        }
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        value = (value << 6) | (byte(at + static_cast<std::size_t>(i)) & 0x3f);
    }
    // Refuses overlong forms (C0 80 would give 0, under 0x80), values past Unicode's end and
    // UTF-16 surrogates.
    if (value < smallest || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) {
        at += 1;
        return kReplacement;
    }
    at += static_cast<std::size_t>(length);
    return value;
}

int lineWidth(const GlyphSheet& sheet, const std::string& text) {
    int width = 0;
    for (std::size_t at = 0; at < text.size();) width += sheet.glyph(nextCodePoint(text, at)).advance;
    return width;
}

void layoutLine(const GlyphSheet& sheet, const std::string& text, int x, int y, std::vector<GlyphQuad>& out) {
    int pen = x;
    for (std::size_t at = 0; at < text.size();) {
        const GlyphBox& box = sheet.glyph(nextCodePoint(text, at));
        const int m = sheet.outlineMargin;
        // With y 100, top 8, height 11 and margin 1, the quad starts at 96 and is 13 high. A space
        // adds no quad but still moves the pen.
        if (box.width > 0 && box.height > 0)
            out.push_back({pen + box.left - m, y + box.top - box.height - m, box.width + 2 * m, box.height + 2 * m,
                           box.atlasX - m, box.atlasY - m});
        pen += box.advance;
    }
}

}  // namespace quorvel::render
