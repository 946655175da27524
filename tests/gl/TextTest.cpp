// The game's text on a real context: glyphs drawn crisp at every HUD scale
// (heights measured from the pixels), the place and colour of a line at
// scale 1, a line that reads over white as over black thanks to its
// outline, which stays within its width, one buffer and one draw for a
// frame's text, filled in wireframe too, and a whole frame at 3840 x 2160
// whose statistics line stands twice as tall as at 1080 lines.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "RenderFixtures.h"
#include "WorldFixture.h"
#include "app/draw/HudScale.h"
#include "app/options/PlayerOptions.h"
#include "app/draw/TextOverlay.h"
#include "app/input/KeyMap.h"
#include "app/frame/MainLoop.h"
#include "render/GlState.h"
#include "render/TextBatch.h"
#include "app/state/GameState.h"
#include "support/Fixtures.h"

namespace quorvel::testing {
namespace {

app::GameState& game = app::gameState;

// A colour channel as the window's byte.
int channelOf(float value) { return static_cast<int>(std::lround(value * 255)); }

// The red byte of a pixel, y from the bottom.
int red(const std::vector<unsigned char>& rgba, int width, int x, int y) {
    return rgba[4u * static_cast<std::size_t>(y * width + x)];
}

struct InkBox {
    int left = 1 << 30, bottom = 1 << 30, right = -1, top = -1;  // inclusive pixels
    int height() const { return top - bottom + 1; }
};

// The box of the pixels whose red byte passes the test, inside a region.
template <typename Test>
InkBox inkBox(const std::vector<unsigned char>& rgba, int width, int x0, int y0, int x1, int y1, Test test) {
    InkBox box;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(&rgba[4u * static_cast<std::size_t>(y * width + x)])) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.bottom = std::min(box.bottom, y), box.top = std::max(box.top, y);
            }
    return box;
}

// Text drawn alone on black, on a small target of the game's window size.
class TextTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 400, kHeight = 200;

    void SetUp() override {
        assetRoot_ = std::make_unique<WorkingDirectoryScope>(sourceDirectory());
        saved_ = game;
        game = app::GameState();
        game.windowWidth = kWidth, game.windowHeight = kHeight;
        target_ = std::make_unique<OffscreenTarget>(kWidth, kHeight);
        app::prepareText(1);  // the batch, as world setup makes it
        render::glState().clearWindow({0, 0, 0, 1});
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        target_.reset();
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        game = saved_;
        assetRoot_.reset();
    }
    const OffscreenTarget& target() const { return *target_; }
    std::vector<unsigned char> drawn(const std::string& text, float scale, app::TextColour colour = {1, 1, 1},
                                     float background = 0) {
        render::glState().clearWindow({background, background, background, 1});
        app::drawText(text, 20, 30, colour, scale);
        app::drawQueuedText();
        return target_->read();
    }

private:
    std::unique_ptr<WorkingDirectoryScope> assetRoot_;
    app::GameState saved_;
    std::unique_ptr<OffscreenTarget> target_;
};

// A capital H, white on black: the rows its stems fill grow with the scale,
// it stands on the baseline, and down the middle of a stem every pixel is
// ink or background, nothing between: no blur from a stretched bitmap.
TEST_F(TextTest, GlyphsAreCrispAtEveryScale) {
    const std::vector<unsigned char> one = drawn("H", 1);
    const InkBox base = inkBox(one, kWidth, 0, 0, kWidth, kHeight, [](const unsigned char* p) { return p[0] > 128; });
    ASSERT_GE(base.right, 0) << "the H is drawn";
    EXPECT_EQ(base.bottom, 30) << "on the baseline";
    EXPECT_EQ(base.height(), 12) << "the capital height of an 18-pixel em";

    for (float scale : {1.0f, 1.5f, 2.0f, 4.0f}) {
        SCOPED_TRACE(::testing::Message() << "scale " << scale);
        const std::vector<unsigned char> pixels = drawn("H", scale);
        const InkBox ink = inkBox(pixels, kWidth, 0, 0, kWidth, kHeight, [](const unsigned char* p) { return p[0] > 128; });
        EXPECT_EQ(ink.bottom, 30);
        // Each size is hinted on its own: within half a pixel per step of 1.
        EXPECT_NEAR(ink.height(), base.height() * scale, std::max(1.0f, scale / 2));
        // A solid column of the left stem, along the middle row.
        const int middle = (ink.bottom + ink.top) / 2;
        int column = ink.left;
        while (column < ink.right && red(pixels, kWidth, column, middle) < 243) ++column;
        int soft = 0;
        for (int y = ink.bottom - 3; y <= ink.top + 3; ++y) {
            const int v = red(pixels, kWidth, column, y);
            soft += v > 12 && v < 243 ? 1 : 0;
        }
        EXPECT_EQ(soft, 0) << "half-covered pixels down the stem at column " << column;
    }
}

// At scale 1 a line keeps the game's grey exactly where the glyphs are
// solid, and starts where it is told.
TEST_F(TextTest, AtScaleOneTheGreyAndThePlaceStay) {
    const std::vector<unsigned char> pixels = drawn("H", 1, app::kHudGrey);
    const InkBox solid =
        inkBox(pixels, kWidth, 0, 0, kWidth, kHeight, [](const unsigned char* p) { return p[0] > 120; });
    ASSERT_GE(solid.right, 0);
    const unsigned char* p = &pixels[4u * static_cast<std::size_t>(solid.bottom * kWidth + solid.left)];
    EXPECT_EQ(p[0], 128);
    EXPECT_EQ(p[1], 128);
    EXPECT_EQ(p[2], 128);
    EXPECT_NEAR(solid.left, 20 + 1, 1) << "the pen, then the H's left bearing";
}


// The HUD's grey and the end screen's white, over pure white and pure black:
// inside the glyph's box the darkest and the lightest pixels stand apart by
// at least 4.5 to 1, and the glyph's solid pixels keep the text's colour.
// Without the outline the grey over white gives 3.9 and white over white 1.
TEST_F(TextTest, ALineReadsOverWhiteAsOverBlack) {
    const struct {
        const char* name;
        app::TextColour colour;
    } colours[] = {{"grey", app::kHudGrey}, {"white", {0.95f, 0.95f, 0.95f}}};
    for (const auto& c : colours)
        for (float background : {1.0f, 0.0f})
            for (float scale : {1.0f, 2.0f}) {
                SCOPED_TRACE(::testing::Message() << c.name << " over " << (background > 0 ? "white" : "black")
                                                  << " at scale " << scale);
                // Where the glyph itself lies: drawn in pure red on black,
                // over which its black outline does not show.
                const std::vector<unsigned char> alone = drawn("H", scale, {1, 0, 0});
                const InkBox glyph =
                    inkBox(alone, kWidth, 0, 0, kWidth, kHeight, [](const unsigned char* p) { return p[0] > 0; });
                ASSERT_GE(glyph.right, 0);
                const std::vector<unsigned char> pixels = drawn("H", scale, c.colour, background);
                double darkest = 1, lightest = 0;
                int solid = 0;
                for (int y = glyph.bottom; y <= glyph.top; ++y)
                    for (int x = glyph.left; x <= glyph.right; ++x) {
                        const std::size_t at = 4u * static_cast<std::size_t>(y * kWidth + x);
                        const double l = luminance(&pixels[at]);
                        darkest = std::min(darkest, l), lightest = std::max(lightest, l);
                        if (alone[at] == 255) {
                            ++solid;
                            EXPECT_EQ(pixels[at], channelOf(c.colour.r)) << "solid pixel " << x << "," << y;
                        }
                    }
                EXPECT_GT(solid, 0);
                EXPECT_GE(contrastRatio(darkest, lightest), 4.5);
            }
}

// The outline darkens a white background only near the glyph: no darkened
// pixel lies farther from a pixel the glyph touches than the outline's
// width and a pixel of anti-aliasing, and at every scale some lie about
// that far out (the outline grows with the text: 1 pixel at 18 px, 4 at 72).
TEST_F(TextTest, TheOutlineStaysWithinItsWidth) {
    for (float scale : {1.0f, 2.0f, 4.0f}) {
        SCOPED_TRACE(::testing::Message() << "scale " << scale);
        const float width = scale;  // the outline's width in pixels at 18 px times the scale
        const std::vector<unsigned char> alone = drawn("Hog", scale, {1, 0, 0});
        const std::vector<unsigned char> overWhite = drawn("Hog", scale, {1, 1, 1}, 1);
        std::vector<std::array<int, 2>> glyph, darkened;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::size_t at = 4u * static_cast<std::size_t>(y * kWidth + x);
                if (alone[at] > 0) glyph.push_back({x, y});
                else if (overWhite[at] < 255 || overWhite[at + 1] < 255) darkened.push_back({x, y});
            }
        ASSERT_FALSE(glyph.empty());
        ASSERT_FALSE(darkened.empty()) << "an outline over white";
        double farthest = 0;
        for (const auto& d : darkened) {
            double nearest = 1e9;
            for (const auto& g : glyph)
                nearest = std::min(nearest, std::hypot(d[0] - g[0], d[1] - g[1]));
            farthest = std::max(farthest, nearest);
        }
        EXPECT_LE(farthest, width + 1);
        EXPECT_GE(farthest, width - 1);
    }
}

// A panel behind a block of lines with descenders, ascenders and a line
// wider than the others: everything drawn lies on one dark rectangle, and
// the lines with their outlines stay clear of its edge (the two pixels
// along it are the panel's colour alone).
TEST_F(TextTest, APanelBehindABlockHoldsEveryLine) {
    const std::vector<std::string> lines = {"Score 63", "Rank 1 of 1 (jgy)", "Best so far 63 (autopilot)"};
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(::testing::Message() << "scale " << scale);
        render::glState().clearWindow({1, 1, 1, 1});
        double y = 150;
        std::optional<app::TextBox> block;
        for (const std::string& line : lines) {
            const double x = (kWidth - app::textWidth(line, scale)) / 2.0;
            app::drawText(line, x, y, {1, 1, 1}, scale);
            const app::TextBox box = app::lineBox(line, x, y, scale);
            EXPECT_EQ(box.x1 - box.x0, app::textWidth(line, scale));
            block = block ? app::unite(*block, box) : box;
            y -= 18 * scale;
        }
        app::drawPanelBehind(*block, scale);
        app::drawQueuedText();
        const std::vector<unsigned char> pixels = target().read();
        const InkBox panel =
            inkBox(pixels, kWidth, 0, 0, kWidth, kHeight, [](const unsigned char* p) { return p[0] < 255; });
        ASSERT_GE(panel.right, 0);
        const int shade = pixels[4u * static_cast<std::size_t>(panel.bottom * kWidth + panel.left)];
        EXPECT_NEAR(shade, 89, 2) << "white under 65 % black";
        int touched = 0;
        for (int y = panel.bottom; y <= panel.top; ++y)
            for (int x = panel.left; x <= panel.right; ++x) {
                const bool nearEdge = x < panel.left + 2 || x > panel.right - 2 || y < panel.bottom + 2 || y > panel.top - 2;
                const unsigned char* p = &pixels[4u * static_cast<std::size_t>(y * kWidth + x)];
                if (p[0] != shade) {
                    ++touched;
                    if (nearEdge) ADD_FAILURE() << "text at the panel's edge, " << x << "," << y;
                }
            }
        EXPECT_GT(touched, 100) << "the lines are on the panel";
    }
}

// Lines of two colours at one scale are one draw from one upload of 48
// bytes a glyph (spaces cost nothing), a panel behind them 48 bytes more
// and no draw; another scale in the same frame adds one draw. The draw leaves the frame's state: no blending, depth test on,
// no program, and lines still the polygon mode in wireframe, while the text
// itself is filled.
TEST_F(TextTest, AFrameOfTextIsOneBufferAndADrawPerSize) {
    app::drawQueuedText();  // nothing queued: nothing drawn
    app::drawText("Wireframe on", 10, 40, app::kHudGrey, 1);
    app::drawText("128100 ft", 10, 60, {1, 0, 0}, 1);
    app::drawQueuedText();
    const int glyphs = 11 + 8;
    EXPECT_EQ(app::lastTextDraw().drawCalls, 1);
    EXPECT_EQ(app::lastTextDraw().glyphs, glyphs);

    app::drawText("Wireframe on", 10, 40, app::kHudGrey, 1);
    app::drawText("128100 ft", 10, 60, {1, 0, 0}, 1);
    app::drawQueuedText();
    EXPECT_EQ(app::lastTextDraw().bytesUploaded, static_cast<std::size_t>(glyphs * 4 * 12)) << "the same frame again";

    app::drawText("Wireframe on", 10, 40, app::kHudGrey, 1);
    app::drawPanelBehind(app::lineBox("Wireframe on", 10, 40, 1), 1);
    app::drawQueuedText();
    EXPECT_EQ(app::lastTextDraw().drawCalls, 1) << "a panel rides in the text's draw";
    EXPECT_EQ(app::lastTextDraw().panels, 1);
    EXPECT_EQ(app::lastTextDraw().bytesUploaded, static_cast<std::size_t>((11 + 1) * 4 * 12));

    app::drawText("Wireframe on", 10, 40, app::kHudGrey, 1);
    app::drawText("128100 ft", 10, 100, app::kHudGrey, 2);
    app::drawQueuedText();
    EXPECT_EQ(app::lastTextDraw().drawCalls, 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const std::vector<unsigned char> filled = drawn("H", 2);
    game.options.wireframe = true;
    render::glState().apply(render::opaqueState(true));  // the scene before it, in wireframe
    const std::vector<unsigned char> inWireframe = drawn("H", 2);
    EXPECT_EQ(inWireframe, filled) << "text is never drawn as lines";
}

// The solid ink of the statistics line's first letter, the capital F: the
// pixels of the game's grey at full cover, from the line's first one to
// half an em (18 pixels times the scale) right of it.
InkBox firstCapitalInk(const std::vector<unsigned char>& rgba, int width, int height, float scale) {
    const auto grey = [](const unsigned char* p) { return p[0] == 128 && p[1] == 128 && p[2] == 128; };
    const InkBox line = inkBox(rgba, width, 0, 0, width / 2, height / 8, grey);
    if (line.right < 0) return line;
    return inkBox(rgba, width, line.left, 0, line.left + static_cast<int>(9 * scale), height / 8, grey);
}

class TextFrameTest : public GameWorldTest {
protected:
    // One frame of the main loop at the window size, the HUD scale
    // "auto" for the window's height; the frame as RGBA.
    std::vector<unsigned char> statisticsFrame(int width, int height, const char* pictureName) {
        script->setWindowSize(width, height);
        app::playerOptions().inEffect.hudScale = std::nullopt;  // hud_scale = auto: the window follows it
        game.hudScale = app::hudScaleFor(std::nullopt, height);
        OffscreenTarget target(width, height);
        player->pass();
        const char* dir = std::getenv("TMPDIR");
        target.savePng(std::filesystem::path(dir ? dir : "/tmp") / pictureName);
        return target.read();
    }
};

TEST_F(TextFrameTest, At2160LinesTheStatisticsLineIsTwiceItsHeightAt1080) {
    startPlay(0.05).tap(app::kKeyF2);  // on for both frames
    const std::vector<unsigned char> hd = statisticsFrame(1920, 1080, "quorvel-statistics-1080.png");
    const InkBox small = firstCapitalInk(hd, 1920, 1080, 1);
    const std::vector<unsigned char> uhd = statisticsFrame(3840, 2160, "quorvel-statistics-2160.png");
    const InkBox large = firstCapitalInk(uhd, 3840, 2160, 2);
    EXPECT_EQ(game.hudScale, 2.0f) << "auto at 2160 lines";
    ASSERT_EQ(small.height(), 12) << "the line shows at 1080 lines, an 18-pixel capital";
    EXPECT_NEAR(large.height(), 2 * small.height(), 1);
    EXPECT_NEAR(large.right - large.left, 2 * (small.right - small.left), 2) << "the F's width";
    EXPECT_NEAR(large.left, 2 * small.left, 2) << "the line's place grows with it";
    EXPECT_NEAR(large.bottom, 2 * small.bottom, 2);
    app::playerOptions().inEffect.hudScale = app::Settings().hudScale;
}

}  // namespace
}  // namespace quorvel::testing
