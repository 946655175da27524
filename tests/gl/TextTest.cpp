// The game's text on a real context: glyphs drawn crisp at every HUD scale
// (heights measured from the pixels), the place and colour of a line at
// scale 1, one buffer and one draw for a frame's text, filled in wireframe
// too, and a whole frame at 3840 x 2160 whose statistics line stands
// twice as tall as at 1080 lines.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <algorithm>
#include <cstdlib>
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
    std::vector<unsigned char> drawn(const std::string& text, float scale, app::TextColour colour = {1, 1, 1}) {
        render::glState().clearWindow({0, 0, 0, 1});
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

// Lines of two colours at one scale are one draw from one upload of 48
// bytes a glyph (spaces cost nothing); another scale in the same frame adds
// one draw. The draw leaves the frame's state: no blending, depth test on,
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
