// The HUD's font without GL: finding the file, FreeType's glyph sheets, the
// UTF-8 the lines arrive in, the layout of a line on whole pixels, and the
// widths at scale 1, which stay those of the 18-pixel Helvetica the text was
// drawn in before.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/draw/TextOverlay.h"
#include "render/FontFace.h"
#include "render/FontFile.h"
#include "render/GlyphSheet.h"
#include "support/Fixtures.h"

namespace quorvel {
namespace {

// Null comes back both when no font file is found and when opening it gives no face. The text left
// in problem is dropped, so each caller must check the pointer before using it.
std::unique_ptr<render::FontFace> hudFont() {
    const std::optional<std::string> file = render::findHudFontFile();
    if (!file) return nullptr;
    std::string problem;
    return render::FontFace::open(*file, problem);
}

// The candidates are tried in list order. The scratch file holds just the word "font", so passing
// here depends on being a readable regular file and not on holding a real font.
TEST(FontFile, TheFirstReadableRegularFileIsTaken) {
    testing::ScratchDirectory scratch;
    const std::string font = scratch.write("a/LiberationSans-Regular.ttf", "font").string();
    const std::string folder = (scratch.path() / "a").string();
    const std::string missing = (scratch.path() / "missing.ttf").string();
    // The missing path and the folder both come before the font, so the search has to step over
    // each of them. A folder does exist on disk, which is why existence alone would not be enough.
    EXPECT_EQ(render::firstReadableFile({missing, folder, font}), font);
    EXPECT_EQ(render::firstReadableFile({missing, folder}), std::nullopt);
    EXPECT_EQ(render::firstReadableFile({}), std::nullopt);
}

// "Liberation Sans Narrow" begins with an accepted name, so a prefix match would wrongly let it
// in. The empty name must be refused too.
TEST(FontFile, OnlyHelveticaMetricFamiliesAreTakenFromFontconfig) {
    EXPECT_TRUE(render::isHelveticaMetricFamily("Liberation Sans"));
    EXPECT_TRUE(render::isHelveticaMetricFamily("Arimo"));
    for (const char* other : {"DejaVu Sans", "Liberation Serif", "Liberation Sans Narrow", ""})
        EXPECT_FALSE(render::isHelveticaMetricFamily(other)) << other;
}

TEST(FontFile, TheInstalledFontIsLiberationSans) {
    const std::unique_ptr<render::FontFace> font = hudFont();
    ASSERT_TRUE(font) << "fonts-liberation is installed (scripts/install-deps.sh)";
    EXPECT_EQ(font->family(), "Liberation Sans");
}

TEST(FontFile, AMissingOrUnreadableFontEndsTheStartWithAMessage) {
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run, and
    // matches the child's stderr against a regular expression. That is why the parentheses in the
    // pattern are escaped.
    EXPECT_EXIT(app::openHudFontFile(std::nullopt), ::testing::ExitedWithCode(255),
                "Error loading the font\nLiberation Sans \\(Debian package fonts-liberation\\) is not installed");
    testing::ScratchDirectory scratch;
    // This file exists, so the failure comes from reading it as a font and not from the lookup.
    // The ".*" in the pattern stands for the scratch directory's path.
    const std::string notAFont = scratch.write("broken.ttf", "not a font").string();
    EXPECT_EXIT(app::openHudFontFile(notAFont), ::testing::ExitedWithCode(255),
                "Error loading the font\n.*broken.ttf: not a font FreeType can read");
}

// Broken input gives one U+FFFD per byte, not one per sequence: the cut pair e2 82 yields two and
// the three surrogate bytes yield three. The text field is a std::string with an explicit length
// in the last case, since a plain C string would stop at the NUL.
TEST(Utf8, CodePointsAndTheReplacementForBrokenBytes) {
    const struct {
        const char* name;
        std::string text;
        std::vector<char32_t> expected;
    } cases[] = {
        {"ASCII", "Hi 9", {U'H', U'i', U' ', U'9'}},
        {"two bytes", "\xc3\x97\xc3\xa9", {0xd7, 0xe9}},
        {"three and four bytes", "\xe2\x82\xac\xf0\x9f\x99\x82", {0x20ac, 0x1f642}},
        {"a lone continuation byte", "\x80x", {0xfffd, U'x'}},
        {"a cut sequence at the end", "a\xe2\x82", {U'a', 0xfffd, 0xfffd}},
        {"an overlong form", "\xc0\xaf", {0xfffd, 0xfffd}},
        {"a surrogate", "\xed\xa0\x80", {0xfffd, 0xfffd, 0xfffd}},
        {"a NUL inside", std::string("a\0b", 3), {U'a', 0, U'b'}},
    };
    for (const auto& c : cases) {
        std::vector<char32_t> decoded;
        // The loop header has no increment because nextCodePoint moves at forward itself. It must
        // consume at least one byte even for broken input, or this loop would never end.
        for (std::size_t at = 0; at < c.text.size();) decoded.push_back(render::nextCodePoint(c.text, at));
        EXPECT_EQ(decoded, c.expected) << c.name;
    }
}

// Each glyph's box with its outline's margin around it and the panels'
// solid block: none overlaps another, and neither the glyphs nor their
// outlines leave their boxes.
TEST(GlyphSheet, EveryGlyphHasItsOwnPlaceInTheSheet) {
    const std::unique_ptr<render::FontFace> font = hudFont();
    ASSERT_TRUE(font);
    for (int pixels : {18, 36, 72}) {
        const render::GlyphSheet sheet = font->rasterise(pixels);
        ASSERT_EQ(sheet.coverage.size(), static_cast<std::size_t>(sheet.width * sheet.height));
        ASSERT_EQ(sheet.outline.size(), sheet.coverage.size());
        EXPECT_EQ(sheet.width % 4, 0) << "rows meet GL's unpack alignment";
        const int m = sheet.outlineMargin;
        std::vector<int> owner(sheet.coverage.size(), -1);
        constexpr int kSolid = -2;  // the panels' block, covered whole in both images
        for (int y = sheet.solidY; y < sheet.solidY + render::kSolidTexels; ++y)
            for (int x = sheet.solidX; x < sheet.solidX + render::kSolidTexels; ++x) {
                const std::size_t t = static_cast<std::size_t>(y * sheet.width + x);
                owner[t] = kSolid;
                ASSERT_EQ(sheet.coverage[t], 255) << pixels << " px, the solid block";
                ASSERT_EQ(sheet.outline[t], 255) << pixels << " px, the solid block";
            }
        for (int i = 0; i < render::kSheetGlyphCount; ++i) {
            const render::GlyphBox& box = sheet.glyphs[static_cast<std::size_t>(i)];
            if (box.width == 0) continue;
            ASSERT_GE(box.atlasX - m, 0) << pixels << " px, glyph " << i;
            ASSERT_GE(box.atlasY - m, 0) << pixels << " px, glyph " << i;
            ASSERT_LE(box.atlasX + box.width + m, sheet.width) << pixels << " px, glyph " << i;
            ASSERT_LE(box.atlasY + box.height + m, sheet.height) << pixels << " px, glyph " << i;
            for (int y = box.atlasY - m; y < box.atlasY + box.height + m; ++y)
                for (int x = box.atlasX - m; x < box.atlasX + box.width + m; ++x) {
                    int& texel = owner[static_cast<std::size_t>(y * sheet.width + x)];
                    ASSERT_EQ(texel, -1) << pixels << " px: glyph " << i << " overlaps " << (texel == kSolid ? "the solid block" : "glyph " + std::to_string(texel));
                    texel = i;
                }
        }
        for (std::size_t t = 0; t < owner.size(); ++t) {
            if (owner[t] != -1) continue;
            ASSERT_EQ(sheet.coverage[t], 0) << pixels << " px, texel " << t;
            ASSERT_EQ(sheet.outline[t], 0) << pixels << " px, texel " << t;
        }
    }
}

// The outline is the glyph grown outward: it covers every texel the glyph
// covers, reaches its width past the glyph's edge (1 pixel at 18 px, more
// as the size grows), and leaves the margin's outer ring blank, so nothing
// of it is cut off at the quad's edge.
TEST(GlyphSheet, TheOutlineGrowsTheGlyphByItsWidth) {
    const std::unique_ptr<render::FontFace> font = hudFont();
    ASSERT_TRUE(font);
    const struct {
        int pixels;
        float width;  // pixels
    } cases[] = {{12, 1}, {18, 1}, {27, 1.5f}, {36, 2}, {72, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pixels << " px");
        const render::GlyphSheet sheet = font->rasterise(c.pixels);
        EXPECT_FLOAT_EQ(sheet.outlineWidth, c.width);
        const int m = sheet.outlineMargin;
        const auto at = [&](const std::vector<std::uint8_t>& image, int x, int y) {
            return image[static_cast<std::size_t>(y * sheet.width + x)];
        };
        for (int i = 0; i < render::kSheetGlyphCount; ++i) {
            const render::GlyphBox& box = sheet.glyphs[static_cast<std::size_t>(i)];
            if (box.width == 0) continue;
            const int x0 = box.atlasX - m, y0 = box.atlasY - m, x1 = box.atlasX + box.width + m - 1,
                      y1 = box.atlasY + box.height + m - 1;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    ASSERT_GE(at(sheet.outline, x, y), at(sheet.coverage, x, y)) << "glyph " << i << " at " << x << "," << y;
                    if (x == x0 || x == x1 || y == y0 || y == y1) {
                        ASSERT_EQ(at(sheet.outline, x, y), 0) << "glyph " << i << " cut at " << x << "," << y;
                    }
                }
        }
        // Along the H's middle row, from the quad's left edge to the first
        // texel the stem covers whole: what the outline covers beyond the
        // glyph adds up to how far its edge lies out of the glyph's.
        const render::GlyphBox& h = sheet.glyph(U'H');
        const int row = h.atlasY + h.height / 2;
        float reach = 0;
        for (int x = h.atlasX - m; at(sheet.coverage, x, row) < 255; ++x)
            reach += static_cast<float>(at(sheet.outline, x, row) - at(sheet.coverage, x, row)) / 255.0f;
        EXPECT_NEAR(reach, c.width, 0.15f) << "the outline's reach left of the H";
    }
}

// The em grows with the size: the capital H's height, advance and place on
// the baseline scale with it, within a pixel of rounding.
TEST(GlyphSheet, GlyphsGrowWithThePixelSize) {
    const std::unique_ptr<render::FontFace> font = hudFont();
    ASSERT_TRUE(font);
    const render::GlyphSheet base = font->rasterise(18);
    const render::GlyphBox& h = base.glyph(U'H');
    // The capital height hinted to whole rows: 12 of the em's 18 (the old
    // bitmap font drew 13, its capitals rounded up).
    EXPECT_EQ(h.height, 12);
    // top counts rows from the baseline up to the glyph's upper edge, so top equal to height puts
    // the lowest row directly on the baseline.
    EXPECT_EQ(h.top, 12) << "standing on the baseline";
    for (int factor : {2, 3, 4}) {
        const render::GlyphSheet sheet = font->rasterise(18 * factor);
        const render::GlyphBox& big = sheet.glyph(U'H');
        // One pixel of rounding at size 18 grows with the factor, so the tolerance does too: at
        // factor 3 the height may lie between 33 and 39.
        EXPECT_NEAR(big.height, h.height * factor, factor) << factor;
        EXPECT_EQ(big.top, big.height) << factor;
        EXPECT_NEAR(big.advance, h.advance * factor, factor) << factor;
    }
    EXPECT_EQ(base.glyph(U'\u263a').advance, base.glyph(U'?').advance) << "a character not held is drawn as ?";
    EXPECT_GT(base.glyph(0xd7).width, 0) << "Latin-1 signs are held (the multiplication sign)";
}

TEST(GlyphSheet, ALineIsLaidOutOnWholePixelsFromItsBaseline) {
    const std::unique_ptr<render::FontFace> font = hudFont();
    ASSERT_TRUE(font);
    const render::GlyphSheet sheet = font->rasterise(18);
    std::vector<render::GlyphQuad> quads;
    render::layoutLine(sheet, "H H", 10, 20, quads);
    ASSERT_EQ(quads.size(), 2u) << "a space draws nothing";
    const render::GlyphBox& h = sheet.glyph(U'H');
    const int m = sheet.outlineMargin;
    EXPECT_EQ(quads[0].x, 10 + h.left - m) << "the glyph's box grown by the outline's margin";
    EXPECT_EQ(quads[0].y, 20 - m) << "H stands on the baseline";
    EXPECT_EQ(quads[0].width, h.width + 2 * m);
    EXPECT_EQ(quads[0].height, h.height + 2 * m);
    EXPECT_EQ(quads[0].atlasX, h.atlasX - m);
    EXPECT_EQ(quads[0].atlasY, h.atlasY - m);
    EXPECT_EQ(quads[1].x - quads[0].x, h.advance + sheet.glyph(U' ').advance);
    EXPECT_EQ(render::lineWidth(sheet, "H H"), 2 * h.advance + sheet.glyph(U' ').advance);
}

// The widths the 18-pixel bitmap Helvetica gave these lines; Liberation Sans
// has Helvetica's own metrics, which the hand-drawn bitmaps rounded up a
// little, so the lines are the same within a few per cent.
TEST(TextWidth, AtScaleOneTheLinesKeepTheirWidth) {
    const struct {
        const char* text;
        int bitmapWidth;
    } cases[] = {
        {"128068 ft ", 82},
        {"Wireframe on", 109},
        {"The quick brown fox", 170},
        {"Frames per second: 60.0  Frame time: 16.7 ms  Objects: 42", 479},
    };
    for (const auto& c : cases) {
        const int width = app::textWidth(c.text, 1.0f);
        // Six per cent of 82 is 4.92, so that line may measure from 78 to 86 pixels.
        EXPECT_NEAR(width, c.bitmapWidth, 0.06 * c.bitmapWidth) << c.text;
        // Glyphs are rasterised anew at 36 pixels, so advances round differently and need not
        // double exactly. For a width of 100 the result may lie between 196 and 204.
        EXPECT_NEAR(app::textWidth(c.text, 2.0f), 2 * width, 0.04 * width) << c.text << " at scale 2";
    }
    EXPECT_EQ(app::hudTextPixels(1.0f), 18);
    EXPECT_EQ(app::hudTextPixels(2.5f), 45);
}

}  // namespace
}  // namespace quorvel
