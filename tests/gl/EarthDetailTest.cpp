// The Earth's level-of-detail switch on the assembled world: which level the
// last frame's progress selects, how a new level takes over the old one's
// place in the world list, its matrix and its progress, the image it binds,
// and that the switch keeps running while play is halted.
#include "WorldFixture.h"
#include "app/world/EarthDetail.h"
#include "app/draw/Passes.h"
#include "app/frame/FrameUpdate.h"
#include "render/Texture.h"
#include "render/TextureSlots.h"
#include "scene/EarthApproach.h"
#include "scene/EarthLevel.h"

namespace quorvel::testing {
namespace {

enum class Level { Low, Medium, High };

class EarthDetailTest : public GameWorldTest {
protected:
    // Something that is no Earth image on the Earth's unit, to see whether
    // the switch binds one.
    void markEarthUnit() { game.homeTexture->bind(render::kEarthUnit, game.options); }

    Level currentLevel() const {
        scene::SceneObject* last = game.worldObjectList.back();
        if (dynamic_cast<scene::EarthHIGH*>(last)) return Level::High;
        if (dynamic_cast<scene::EarthMEDIUM*>(last)) return Level::Medium;
        EXPECT_NE(dynamic_cast<scene::EarthLOW*>(last), nullptr) << "the last world object is an Earth level";
        return Level::Low;
    }
    GLuint imageOf(Level level) const {
        switch (level) {
            case Level::Low: return game.earthLowTexture->name();
            case Level::Medium: return game.earthMediumTexture->name();
            default: return game.earthHighTexture->name();
        }
    }
};

// --- One switch from the low level, decided by last frame's progress ---

struct FromLowCase {
    const char* name;
    float lastProgress;  // earthProgress as the previous switch left it
    bool switches;       // false: above 270 the switch does nothing
    Level level;
};

class EarthSwitchFromLowTest : public EarthDetailTest, public ::testing::WithParamInterface<FromLowCase> {};

TEST_P(EarthSwitchFromLowTest, SelectsTheLevelAndHandsOverPlaceAndProgress) {
    const FromLowCase& c = GetParam();
    game.earthLow->update(30, 0, 0);  // turned by 30 degrees, so the hand-over of the turn shows
    game.earthLow->progress = c.lastProgress + 0.05;
    const Mat4 lowMatrix = game.earthLow->modelMatrix;
    const size_t length = game.worldObjectList.size();
    game.earthProgress = c.lastProgress;
    markEarthUnit();

    app::switchEarthDetail();

    ASSERT_EQ(game.worldObjectList.size(), length) << "the new level replaces the old one";
    EXPECT_EQ(currentLevel(), c.level);
    EXPECT_EQ(game.earthMediumCreated, c.level == Level::Medium);
    EXPECT_EQ(game.earthHighCreated, c.level == Level::High);
    scene::SceneObject* current = game.worldObjectList.back();
    EXPECT_TRUE(sameMatrix(current->modelMatrix, lowMatrix));
    if (c.switches) {
        EXPECT_FLOAT_EQ(game.earthProgress, c.lastProgress + 0.05f) << "the current level's progress is published";
        EXPECT_EQ(boundTexture(render::kEarthUnit), imageOf(c.level));
    } else {
        EXPECT_EQ(game.earthProgress, c.lastProgress) << "nothing is published any more";
        EXPECT_EQ(boundTexture(render::kEarthUnit), game.homeTexture->name()) << "no Earth image is bound";
    }
    if (c.level == Level::Medium) {
        EXPECT_EQ(current, game.earthMedium);
        EXPECT_DOUBLE_EQ(game.earthMedium->progress, c.lastProgress + 0.05);
    }
    if (c.level == Level::High) {
        EXPECT_EQ(current, game.earthHigh);
        EXPECT_DOUBLE_EQ(game.earthHigh->progress, c.lastProgress + 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EarthDetail, EarthSwitchFromLowTest,
    ::testing::Values(FromLowCase{"Exactly100KeepsTheLowLevel", 100, true, Level::Low},
                      FromLowCase{"Above100BuildsTheMediumLevel", 100.01f, true, Level::Medium},
                      FromLowCase{"Exactly200IsStillTheMediumBand", 200, true, Level::Medium},
                      // A frame long enough to skip the medium band hands over from the low level.
                      FromLowCase{"JumpingOverTheMediumBandBuildsTheHighLevelFromTheLowOne", 200.5f, true, Level::High},
                      FromLowCase{"Exactly270StillSelectsTheHighLevel", 270, true, Level::High},
                      FromLowCase{"Above270NothingHappens", 270.5f, false, Level::Low}),
    [](const ::testing::TestParamInfo<FromLowCase>& info) { return std::string(info.param.name); });

// --- Through the frame update ---

// The level's own update runs before the switch, and the switch decides by
// last frame's value: the medium level arrives in the frame after the
// published progress passed 100, already one step further, in the place the
// low level reached in that frame.
TEST_F(EarthDetailTest, TheMediumLevelTakesOverInTheFrameAfterTheProgressPassed100) {
    game.homeScreen = false;
    game.fallSpeed = 150;  // 5 units per second
    const double dt = 0.02;
    game.earthLow->progress = 99.95;
    app::switchEarthDetail();
    ASSERT_FLOAT_EQ(game.earthProgress, 99.95f);

    app::updateFrame(dt, input.controls);  // low reaches 100.05; the switch still saw 99.95
    EXPECT_EQ(currentLevel(), Level::Low);
    EXPECT_NEAR(game.earthProgress, 100.05, 1e-4);

    Mat4 expected = game.earthLow->modelMatrix;
    scene::approachEarth(expected, dt, game.fallSpeed);
    app::updateFrame(dt, input.controls);
    ASSERT_EQ(currentLevel(), Level::Medium);
    EXPECT_NEAR(game.earthMedium->progress, 100.15, 1e-4);
    EXPECT_NEAR(game.earthProgress, 100.15, 1e-4);
    EXPECT_TRUE(sameMatrix(game.earthMedium->modelMatrix, expected, 1e-5f));
    EXPECT_EQ(game.worldObjectList.size(), 58u);
    EXPECT_EQ(boundTexture(render::kEarthUnit), game.earthMediumTexture->name());
}

TEST_F(EarthDetailTest, TheHighLevelComesFromTheMediumOneAndFreezesThePublishedProgressPast270) {
    game.homeScreen = false;
    game.fallSpeed = 150;  // 5 units per second
    game.earthLow->progress = 150;
    game.earthProgress = 150;
    app::switchEarthDetail();
    ASSERT_EQ(currentLevel(), Level::Medium);

    game.earthMedium->progress = 200;
    app::switchEarthDetail();
    app::switchEarthDetail();
    EXPECT_EQ(currentLevel(), Level::Medium) << "200 belongs to the medium band";

    game.earthMedium->progress = 200.2;
    game.earthMedium->update(5, 0, 0);  // turned a little
    const Mat4 mediumMatrix = game.earthMedium->modelMatrix;
    app::switchEarthDetail();  // publishes 200.2
    app::switchEarthDetail();
    ASSERT_EQ(currentLevel(), Level::High);
    EXPECT_EQ(game.earthMedium, nullptr);
    EXPECT_TRUE(sameMatrix(game.earthHigh->modelMatrix, mediumMatrix));
    EXPECT_DOUBLE_EQ(game.earthHigh->progress, 200.2);
    EXPECT_FALSE(game.nearGround);

    // Near the ground the flag follows the level, until the switch stops.
    const struct {
        double progress;
        bool nearGround;
    } steps[] = {{261.9, false}, {262, true}, {270, true}, {270.5, true}};
    for (const auto& s : steps) {
        game.earthHigh->progress = s.progress;
        app::switchEarthDetail();
        EXPECT_EQ(game.nearGround, s.nearGround) << "progress " << s.progress;
    }
    // Last frame's 270.5 lies past the last switch: from now on nothing is
    // published, while the level itself goes on approaching.
    const float frozen = game.earthProgress;
    EXPECT_FLOAT_EQ(frozen, 270.5f);
    markEarthUnit();
    for (int frame = 0; frame < 3; ++frame) app::updateFrame(0.1, input.controls);
    EXPECT_EQ(game.earthProgress, frozen);
    EXPECT_NEAR(game.earthHigh->progress, 272, 1e-6);
    EXPECT_EQ(boundTexture(render::kEarthUnit), game.homeTexture->name());
    EXPECT_EQ(currentLevel(), Level::High);
}

TEST_F(EarthDetailTest, WhilePlayIsHaltedTheLevelStandsStillButTheSwitchStillRuns) {
    const struct {
        const char* phase;
        void (*halt)(app::GameState&);
    } phases[] = {
        {"paused", [](app::GameState& g) { g.homeScreen = false, g.options.paused = true; }},
        {"home screen", [](app::GameState& g) { g.homeScreen = true; }},
        {"game over", [](app::GameState& g) { g.homeScreen = false, g.gameOver = true; }},
    };
    for (const auto& p : phases) {
        SCOPED_TRACE(p.phase);
        app::GameState& g = game;
        g.homeScreen = false, g.options.paused = false, g.gameOver = false;
        p.halt(g);
        g.fallSpeed = 150;
        scene::SceneObject* level = g.worldObjectList.back();
        const Mat4 before = level->modelMatrix;
        markEarthUnit();
        app::updateFrame(0.5, input.controls);
        EXPECT_TRUE(sameMatrix(g.worldObjectList.back()->modelMatrix, before));
        EXPECT_EQ(boundTexture(render::kEarthUnit), imageOf(currentLevel())) << "the image is bound again";
        EXPECT_EQ(g.worldObjectList.back(), level);
    }
    // Still halted (game over): a published progress past 100 brings the
    // medium level all the same.
    game.earthProgress = 100.5;
    game.earthLow->progress = 100.5;
    app::updateFrame(0.5, input.controls);
    EXPECT_EQ(currentLevel(), Level::Medium);
    EXPECT_DOUBLE_EQ(game.earthMedium->progress, 100.5) << "halted: no step was added";
}

}  // namespace
}  // namespace quorvel::testing
