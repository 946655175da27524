// The frame update over the assembled world: what a halted frame leaves
// alone (the astronaut's pose among it) and what it still updates, R in
// every phase, the recovery from the flat spin reaching the astronaut, and
// the fountain's first emission.
#include <cmath>

#include "WorldFixture.h"
#include "app/input/KeyMap.h"
#include "app/draw/Passes.h"
#include "app/frame/FrameUpdate.h"
#include "scene/FlareElement.h"
#include "scene/Astronaut.h"
#include "scene/Altimeter.h"
#include "scene/Camera.h"

namespace quorvel::testing {
namespace {

class FrameUpdateTest : public GameWorldTest {
protected:
    // Every matrix the objects' updates may change: the world list, the sky
    // box and the astronaut.
    std::vector<Mat4> objectMatrices() const {
        std::vector<Mat4> matrices;
        for (const auto* list : {&game.worldObjectList, &game.skyboxList})
            for (const scene::SceneObject* object : *list) matrices.push_back(object->modelMatrix);
        matrices.push_back(game.astronaut->modelMatrix);
        return matrices;
    }
    static bool same(const std::vector<Mat4>& a, const std::vector<Mat4>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameMatrix(a[i], b[i])) return false;
        return true;
    }
    size_t particles(int stream) const { return game.particleStreams[stream].size(); }
};

constexpr float kPi = 3.1415927f;

// Halted: no object, astronaut or particle moves and K is not read; the
// camera still follows the mouse and R, the flare follows the camera and the
// gauge gets its fixed view.
TEST_F(FrameUpdateTest, HaltedPhasesMoveNoObjectButTheCameraFlareAndGaugeGoOn) {
    const struct {
        const char* phase;
        void (*halt)(app::GameState&);
    } phases[] = {
        {"home screen", [](app::GameState&) {}},
        {"paused", [](app::GameState& g) { g.homeScreen = false, g.options.paused = true; }},
        {"won", [](app::GameState& g) { g.homeScreen = false, g.won = true; }},
        {"game over", [](app::GameState& g) { g.homeScreen = false, g.gameOver = true; }},
    };
    const Mat4 haloAtRest = game.halo1->modelMatrix;
    for (const auto& p : phases) {
        SCOPED_TRACE(p.phase);
        game.homeScreen = true, game.options.paused = false, game.won = false, game.gameOver = false;
        p.halt(game);
        const std::vector<Mat4> before = objectMatrices();
        const float fallSpeed = game.fallSpeed;
        const int32_t pose = scene::Astronaut::animationClockMs;

        input.hold(app::kKeyK);
        input.moveMouse(kWidth / 2 + 20, kHeight / 2 - 10);  // a turn to the right and up
        app::updateFrame(0.1, input.controls);
        EXPECT_TRUE(same(objectMatrices(), before));
        EXPECT_EQ(particles(0), 0u);
        EXPECT_EQ(game.fallSpeed, fallSpeed);
        EXPECT_NEAR(game.cameraHorizontalAngle, kPi - 0.1f, 1e-5);
        EXPECT_NEAR(game.cameraVerticalAngle, 0.05f, 1e-5);
        EXPECT_FALSE(sameMatrix(game.halo1->modelMatrix, haloAtRest, 1e-6f)) << "the halo follows the turn";
        EXPECT_TRUE(sameMatrix(game.altimeter->viewMatrix, scene::gaugeViewMatrix()));
        EXPECT_TRUE(sameMatrix(game.altimeter->projectionMatrix, scene::gaugeProjectionMatrix(kWidth, kHeight)));

        input.release(app::kKeyK);
        input.hold(app::kKeyR);
        app::updateFrame(0.1, input.controls);
        input.release(app::kKeyR);
        app::updateFrame(0.1, input.controls);
        EXPECT_EQ(game.cameraHorizontalAngle, kPi) << "R resets the view while halted";
        EXPECT_EQ(game.cameraVerticalAngle, 0);
        EXPECT_TRUE(sameMatrix(game.halo1->modelMatrix, haloAtRest)) << "and the flare comes back to rest";
        EXPECT_TRUE(same(objectMatrices(), before));
        EXPECT_EQ(scene::Astronaut::animationClockMs, pose) << "the astronaut's pose holds too";
    }
}

TEST_F(FrameUpdateTest, TheFirstRunningFrameMovesTheObjectsAndFillsEachStreamWith4001Particles) {
    app::updateFrame(0.1, input.controls);  // home screen
    ASSERT_EQ(particles(0), 0u);
    const std::vector<Mat4> before = objectMatrices();
    const int32_t pose = scene::Astronaut::animationClockMs;
    game.homeScreen = false;
    app::updateFrame(0.1, input.controls);
    EXPECT_EQ(scene::Astronaut::animationClockMs, pose + 100) << "the pose moves on by the frame's play";
    for (int stream = 0; stream < 4; ++stream) EXPECT_EQ(particles(stream), 4001u) << "stream " << stream + 1;
    const std::vector<Mat4> after = objectMatrices();
    EXPECT_FALSE(sameMatrix(after.front(), before.front())) << "the Moon moves";
    EXPECT_FALSE(sameMatrix(after[57], before[57])) << "the Earth approaches";
    EXPECT_FALSE(sameMatrix(after.back(), before.back())) << "the astronaut turns";
    for (size_t face = 58; face < 64; ++face) EXPECT_TRUE(sameMatrix(after[face], before[face])) << "the sky box stays";
}

TEST_F(FrameUpdateTest, TheSixthSpaceTapRecoversTheFallSpeedAndTheAstronautsSpin) {
    game.homeScreen = false;
    game.fallSpeed = 250;
    game.astronaut->spinLevel = 260;
    for (int tap = 1; tap <= 6; ++tap) {
        input.tap(app::kKeySpace);
        app::updateFrame(0.02, input.controls);
        if (tap < 6) {
            EXPECT_TRUE(game.inFlatSpin) << "tap " << tap;
            EXPECT_EQ(game.fallSpeed, 250) << "tap " << tap;
            EXPECT_EQ(game.astronaut->spinLevel, 260) << "tap " << tap;
        }
    }
    EXPECT_FALSE(game.inFlatSpin);
    EXPECT_EQ(game.fallSpeed, 10);
    EXPECT_EQ(game.astronaut->spinLevel, 10);
    EXPECT_EQ(game.recoveryTaps, 0);
}

// The Moon circles with radius 30 / pi once every 12 seconds, its centre on
// the side of its start's +z, turning 30 degrees per second. Steps of 10 ms
// run a polygon of 1200 sides, a few hundredths off the circle on the way.
TEST_F(FrameUpdateTest, TheMoonRunsItsCircleInTwelveSeconds) {
    const struct {
        double seconds;
        int steps;
        Vec3 offset;  // from the start, world units
        float turnDegrees;
    } cases[] = {
        {0, 1, {0, 0, 0}, 0},  // an update of dt 0
        {3, 300, {-30 / kPi, 0, 30 / kPi}, 90},
        {6, 600, {0, 0, 60 / kPi}, 180},
        {12, 1200, {0, 0, 0}, 360},
    };
    scene::SceneObject* moon = game.worldObjectList.front();
    const Mat4 start = moon->modelMatrix;
    for (const auto& c : cases) {
        moon->modelMatrix = start;
        for (int i = 0; i < c.steps; ++i) moon->update(c.seconds / c.steps, 0, 1);
        const Mat4& m = moon->modelMatrix;
        SCOPED_TRACE(::testing::Message() << c.seconds << " s");
        EXPECT_NEAR(m.at(3, 0) - start.at(3, 0), c.offset.x, 0.06);
        EXPECT_NEAR(m.at(3, 1) - start.at(3, 1), c.offset.y, 1e-6);
        EXPECT_NEAR(m.at(3, 2) - start.at(3, 2), c.offset.z, 0.06);
        const float turn = c.turnDegrees * kPi / 180;
        EXPECT_NEAR(m.at(0, 0), std::cos(turn), 1e-4);
        EXPECT_NEAR(m.at(0, 2), -std::sin(turn), 1e-4);
        if (c.seconds == 0) {
            EXPECT_TRUE(sameMatrix(m, start));
        }
    }
    moon->modelMatrix = start;
    for (int i = 0; i < 600; ++i) moon->update(0.01, 0, 1);
    const float dx = moon->modelMatrix.at(3, 0) - start.at(3, 0), dz = moon->modelMatrix.at(3, 2) - start.at(3, 2);
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 19.1, 0.01) << "half way round: the circle's diameter away";
}

}  // namespace
}  // namespace quorvel::testing
