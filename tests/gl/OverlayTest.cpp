// The overlay over the assembled world: the gauge image and the phase image
// that end up on screen for each altitude, the Enter that starts the jump
// and the music, the half-second blink of the prompts, every phase image
// readable over a white scene, and a picture of the home screen.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "RenderFixtures.h"
#include "ScriptedPlay.h"
#include "WorldFixture.h"
#include "app/draw/Passes.h"
#include "app/frame/FrameUpdate.h"
#include "app/input/KeyMap.h"
#include "app/world/SoundBank.h"
#include "render/GlState.h"
#include "render/Texture.h"
#include "render/TextureSlots.h"
#include "scene/Altimeter.h"

namespace quorvel::testing {
namespace {

// A rectangle of the 640 x 480 screen, window coordinates (y from the bottom).
struct Region {
    int x0, y0, x1, y1;
};
// Where the home image's title and the gauge sit on the test window.
constexpr Region kTitle{200, 168, 275, 188};
constexpr Region kGauge{545, 10, 625, 90};

int countPixels(const std::vector<unsigned char>& rgba, int width, Region r,
                const std::function<bool(int, int, int)>& test) {
    int count = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const unsigned char* p = &rgba[4u * (y * width + x)];
            count += test(p[0], p[1], p[2]) ? 1 : 0;
        }
    return count;
}
bool bright(int r, int g, int b) { return r + g + b > 450; }
bool green(int r, int g, int) { return g > r + 60; }
bool red(int r, int g, int) { return r > g + 60; }

class OverlayTest : public GameWorldTest {
protected:
    GLuint screenImage() const { return boundTexture(render::kScreenImageUnit); }
    GLuint name(const render::Texture* texture) const { return texture->name(); }
};

// One frame of the home screen through the real main loop pass, saved for a
// look; then Enter, whose frame no longer shows the home image.
TEST_F(OverlayTest, TheHomeScreenShowsTheTitleOverTheSceneUntilEnter) {
    OffscreenTarget target(kWidth, kHeight);
    ScriptedPlay play(*log, 0.016);
    play.pass();
    const char* dir = std::getenv("TMPDIR");
    target.savePng(std::filesystem::path(dir ? dir : "/tmp") / "quorvel-home-screen.png");
    const std::vector<unsigned char> home = target.read();
    EXPECT_GT(countPixels(home, kWidth, kTitle, bright), 100) << "the title";
    EXPECT_GT(countPixels(home, kWidth, kGauge, green), 50) << "the green gauge";

    play.tap(app::kKeyEnter);
    play.pass();
    const std::vector<unsigned char> falling = target.read();
    EXPECT_LT(countPixels(falling, kWidth, kTitle, bright), 10) << "no home image in the frame of the Enter, a star at most";
    EXPECT_FALSE(game.homeScreen);
}

TEST_F(OverlayTest, TheGaugeIsGreenAboveTenThousandFeetAndRedInTheLandingBand) {
    const struct {
        float earthProgress;
        bool green;
    } cases[] = {{0, true}, {248, true}, {250, false}, {260, false}};
    OffscreenTarget target(kWidth, kHeight);
    game.homeScreen = false;
    app::updateFrame(0, input.controls);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "progress " << c.earthProgress);
        game.earthProgress = c.earthProgress;
        game.landingBlinkTime = 0.75;  // the prompt is in its dark half
        app::clearFrame();
        renderFrame();
        overlayFrame(0.01);
        const std::vector<unsigned char> screen = target.read();
        const int greens = countPixels(screen, kWidth, kGauge, green);
        const int reds = countPixels(screen, kWidth, kGauge, red);
        if (c.green) {
            EXPECT_GT(greens, 50);
            EXPECT_LT(reds, greens / 4);
        } else {
            EXPECT_GT(reds, 50);
            EXPECT_LT(greens, reds / 4);
        }
    }
}

// The image left on the screen unit is the last one drawn: the gauge's
// needles (drawn over its dial) when no phase image shows, else the phase
// image over them.
TEST_F(OverlayTest, TheAltitudeDecidesTheBandTheEndAndTheImageOnTheScreenUnit) {
    const struct {
        const char* name;
        float earthProgress;
        bool won;
        double landingBlinkTime;
        render::Texture* app::GameState::*image;
        float altitudeFeet;
        bool inLandingBand, gameOver;
    } cases[] = {
        {"high above", 0, false, 0, &app::GameState::needleTexture, 128100, false, false},
        {"band, prompt dark", 250, false, 0.75, &app::GameState::needleTexture, 9350, true, false},
        {"band, prompt lit", 250, false, 0, &app::GameState::landingTexture, 9350, true, false},
        {"won in the band", 250, true, 0, &app::GameState::winTexture, 9350, true, false},
        {"below the band", 267, false, 0, &app::GameState::gameOverTexture, 1500, false, true},
        {"won, then below", 267, true, 0, &app::GameState::gameOverTexture, 1500, false, true},
    };
    game.homeScreen = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.earthProgress = c.earthProgress;
        game.won = c.won;
        game.gameOver = false;
        game.inLandingBand = false;
        game.landingBlinkTime = c.landingBlinkTime;
        overlayFrame(0.01);
        EXPECT_EQ(screenImage(), name(game.*c.image));
        EXPECT_EQ(game.altitudeFeet, c.altitudeFeet);
        EXPECT_EQ(game.inLandingBand, c.inLandingBand);
        EXPECT_EQ(game.gameOver, c.gameOver);
    }
}

TEST_F(OverlayTest, EnterOnTheHomeScreenStartsTheMusicAndTheNextFrameRuns) {
    const app::SoundBank& sound = *game.soundBank;
    ASSERT_NE(sound.deepSpaceStream, nullptr) << "the music file loads";
    EXPECT_EQ(sound.system->playing(), sound.speechSound) << "the introduction plays on the home screen";

    ScriptedPlay play(*log, 0.02);
    play.pass();
    EXPECT_TRUE(game.homeScreen);
    EXPECT_EQ(screenImage(), name(game.homeTexture));

    play.tap(app::kKeyEnter);
    play.pass();
    EXPECT_FALSE(game.homeScreen);
    EXPECT_EQ(sound.system->playing(), sound.deepSpaceStream);
    EXPECT_EQ(screenImage(), name(game.needleTexture)) << "no home image in the frame of the Enter";
    EXPECT_EQ(game.particleStreams[0].size(), 0u) << "this frame's update ran before the Enter";

    play.pass();
    EXPECT_EQ(game.particleStreams[0].size(), 4001u);
    EXPECT_EQ(sound.system->playing(), sound.deepSpaceStream);
}

// Frames of a quarter second: shown while the clock is at most 0.5, hidden
// while it is below 1, and the frame that finds it at 1 starts it again.
TEST_F(OverlayTest, TheLandingAndFlatSpinPromptsBlinkHalfASecond) {
    const struct {
        const char* prompt;
        float earthProgress;
        bool inFlatSpin, gameOver;
        render::Texture* app::GameState::*lit;
        render::Texture* app::GameState::*dark;
        const char* pattern;  // L lit, - dark, one per frame
    } cases[] = {
        {"landing", 250, false, false, &app::GameState::landingTexture, &app::GameState::needleTexture,
         "LLL--LLL--L"},
        {"flat spin", 0, true, false, &app::GameState::flatSpinTexture, &app::GameState::needleTexture,
         "LLL--LLL--L"},
        {"flat spin after the end", 0, true, true, &app::GameState::flatSpinTexture,
         &app::GameState::gameOverTexture, "-----------"},
    };
    game.homeScreen = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        game.earthProgress = c.earthProgress;
        game.inFlatSpin = c.inFlatSpin;
        game.gameOver = c.gameOver;
        game.inLandingBand = false;
        game.landingBlinkTime = game.flatSpinBlinkTime = 0;
        std::string seen;
        for (size_t frame = 0; c.pattern[frame]; ++frame) {
            overlayFrame(0.25);
            const GLuint image = screenImage();
            seen += image == name(game.*c.lit) ? 'L' : image == name(game.*c.dark) ? '-' : '?';
        }
        EXPECT_EQ(seen, c.pattern);
    }
}


// The window rectangle a screen quad covers: its 20 x 20 square through the
// gauge's camera.
Region quadOnScreen(const scene::Altimeter& quad, int width, int height) {
    const Mat4 toClip = scene::gaugeProjectionMatrix(width, height) * scene::gaugeViewMatrix() * quad.modelMatrix;
    Region r{width, height, 0, 0};
    for (float x : {-10.0f, 10.0f})
        for (float z : {-10.0f, 10.0f}) {
            const Vec4 c = toClip * Vec4(x, 0, z, 1);
            const int px = static_cast<int>(std::lround((c.x / c.w + 1) / 2 * width));
            const int py = static_cast<int>(std::lround((c.y / c.w + 1) / 2 * height));
            r.x0 = std::min(r.x0, px), r.x1 = std::max(r.x1, px);
            r.y0 = std::min(r.y0, py), r.y1 = std::max(r.y1, py);
        }
    r.x0 = std::max(r.x0, 0), r.y0 = std::max(r.y0, 0);
    r.x1 = std::min(r.x1, width), r.y1 = std::min(r.y1, height);
    return r;
}

// Added to the scene, the phase images washed out over the bright Earth:
// over a white picture each now stands on its dark shadow, its darkest and
// lightest pixels at least 4.5 to 1 apart (without the shadow the quad is
// white throughout, 1 to 1), and the shadow follows the letters: the ends
// of the strip stay white.
TEST_F(OverlayTest, EveryPhaseImageReadsOverAWhiteScene) {
    const struct {
        const char* image;
        bool home, won, inFlatSpin;
        float earthProgress;
        scene::Altimeter* app::GameState::*quad;
    } cases[] = {
        {"home", true, false, false, 0, &app::GameState::homeQuad},
        {"landing prompt", false, false, false, 250, &app::GameState::landingQuad},
        {"win", false, true, false, 250, &app::GameState::winQuad},
        {"game over", false, false, false, 267, &app::GameState::gameOverQuad},
        {"flat spin", false, false, true, 0, &app::GameState::flatSpinQuad},
    };
    OffscreenTarget target(kWidth, kHeight);
    app::updateFrame(0, input.controls);  // the gauge's camera for the window
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        game.homeScreen = c.home;
        game.won = c.won;
        game.inFlatSpin = c.inFlatSpin;
        game.earthProgress = c.earthProgress;
        game.gameOver = game.inLandingBand = false;
        game.landingBlinkTime = game.flatSpinBlinkTime = 0;  // the prompts lit
        render::glState().clearWindow({1, 1, 1, 1});
        overlayFrame(0.01);
        const std::vector<unsigned char> screen = target.read();
        const Region quad = quadOnScreen(*(game.*c.quad), kWidth, kHeight);
        ASSERT_GT(quad.x1 - quad.x0, 100);
        double darkest = 1, lightest = 0, edge = 1;
        for (int y = quad.y0; y < quad.y1; ++y)
            for (int x = quad.x0; x < quad.x1; ++x) {
                const double l = luminance(&screen[4u * static_cast<std::size_t>(y * kWidth + x)]);
                darkest = std::min(darkest, l), lightest = std::max(lightest, l);
                if (x == quad.x0 + 1 || x == quad.x1 - 2) edge = std::min(edge, l);
            }
        EXPECT_GE(contrastRatio(darkest, lightest), 4.5);
        EXPECT_GT(edge, 0.95) << "the ends of the quad darkened: a panel, not a shadow";
    }
}

}  // namespace
}  // namespace quorvel::testing
