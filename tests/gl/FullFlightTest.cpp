// A whole jump through the game's own main loop with scripted keys and a
// fixed frame time: leave the home screen, steer into a lane no obstacle
// flies through, fall fast but short of a flat spin, and land with Enter once
// the altitude is inside the landing band. Proves the game can be won.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "app/frame/AltitudeRules.h"
#include "app/input/KeyMap.h"
#include "app/frame/MainLoop.h"
#include "scene/Astronaut.h"

namespace quorvel::testing {
namespace {

constexpr double kFrameSeconds = 0.05;
constexpr float kCruiseFallSpeed = 190;  // fast, but below the flat spin at 200

class FullFlightTest : public GameWorldTest {
protected:
    // The steering offsets belong to the astronaut class and outlive a world;
    // later tests in this process start from where the game starts.
    void TearDown() override {
        GameWorldTest::TearDown();
        scene::Astronaut::lateralOffset = 0;
        scene::Astronaut::verticalOffset = 0;
        scene::Astronaut::diveDepth = 0;
    }

    void SetUp() override {
        GameWorldTest::SetUp();
        startPlay(kFrameSeconds, 1.0);
    }
    void pass() { player->pass(); }
    // Holds a key for passes until the condition holds (at most `limit` passes).
    template <typename Condition>
    int holdUntil(app::Key key, Condition condition, int limit) {
        player->hold(key);
        int passes = 0;
        while (!condition() && passes < limit) {
            pass();
            ++passes;
        }
        player->release(key);
        pass();  // the release is read once
        return passes;
    }

};

TEST_F(FullFlightTest, ASteeredFastJumpLandsInTheBandAndWins) {
    pass();
    player->tap(app::kKeyEnter);
    pass();
    ASSERT_FALSE(game.homeScreen);

    // The far left and the bottom of the steering range keep clear of every
    // lane in the obstacle field.
    holdUntil(app::kKeyA, [] { return scene::Astronaut::lateralOffset <= -166; }, 200);
    holdUntil(app::kKeyS, [] { return scene::Astronaut::verticalOffset <= -126; }, 200);
    holdUntil(app::kKeyK, [&] { return game.fallSpeed >= kCruiseFallSpeed; }, 400);
    EXPECT_GE(game.fallSpeed, kCruiseFallSpeed);
    EXPECT_FALSE(game.inFlatSpin);

    int passes = 0;
    while (!game.inLandingBand && !game.gameOver && passes < 2000) {
        pass();
        ++passes;
    }
    ASSERT_TRUE(game.inLandingBand) << "altitude " << game.altitudeFeet << " after " << passes << " passes";
    EXPECT_LE(game.altitudeFeet, app::kLandingBandTopFeet);

    player->tap(app::kKeyEnter);
    pass();
    EXPECT_TRUE(game.won);
    EXPECT_FALSE(game.gameOver);
    EXPECT_LT(game.collisionCount, 5);
    EXPECT_EQ(game.collisionCount, 0) << "the chosen lane is clear of every obstacle";
}

}  // namespace
}  // namespace quorvel::testing
