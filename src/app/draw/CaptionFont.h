// A 5x7 pixel font for the captions of the contact sheet, which is made
// without a GL context: upper-case letters (lower case is drawn as upper),
// digits, space and . , - : / ( ).
#pragma once

#include <cstdint>

namespace quorvel::app {

constexpr int kGlyphWidth = 5, kGlyphHeight = 7;

// Seven rows of the glyph, bit 4 the leftmost pixel; a filled box for a
// character the font lacks.
const std::uint8_t* glyphRows(char c);

}  // namespace quorvel::app
