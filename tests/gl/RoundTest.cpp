// Play again on the real world: a new round is the first start run again.
// After a played jump, Enter on the end screen brings back exactly the
// world of the first start (obstacles in their starting places, the low
// Earth, the astronaut and camera at rest, the introduction speaking), keeps
// the player's display options, and nothing grows from round to round.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>
#include <malloc.h>

#include <fstream>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "app/input/KeyMap.h"
#include "app/world/EarthPreparation.h"
#include "app/frame/MainLoop.h"
#include "app/frame/Round.h"
#include "app/world/SoundBank.h"
#include "scene/Astronaut.h"
#include "scene/Camera.h"
#include "scene/EarthLevel.h"

namespace quorvel::testing {
namespace {

constexpr double kFrameSeconds = 0.05;

// Resident memory once the allocator has handed its free pages back, so the
// figure follows what the game holds rather than how the heap is laid out.
long residentKiB() {
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

class RoundTest : public GameWorldTest {
protected:
    void TearDown() override {
        GameWorldTest::TearDown();
        scene::Astronaut::lateralOffset = scene::Astronaut::verticalOffset = scene::Astronaut::diveDepth = 0;
    }

    void SetUp() override {
        GameWorldTest::SetUp();
        startPlay(kFrameSeconds, 1.0);
    }
    void pass() { player->pass(); }
    std::vector<Mat4> worldPlaces() const {
        std::vector<Mat4> places;
        for (const scene::SceneObject* object : game.worldObjectList) places.push_back(object->modelMatrix);
        return places;
    }
    int bodies() const { return game.physics.dynamicsWorld->getNumCollisionObjects(); }
    // GL texture names alive in the context (the game creates a few dozen).
    static int liveTextures() {
        int live = 0;
        for (GLuint name = 1; name < 20000; ++name) live += glIsTexture(name) ? 1 : 0;
        return live;
    }

    // From the home screen: jump, steer a little, fall fast for a while, then
    // end the game and show the end image for more than a second.
    void playToTheEnd() {
        player->tap(app::kKeyEnter);
        pass();
        for (app::Key key : {app::kKeyA, app::kKeyK}) {  // one steering code a frame: one key after the other
            player->hold(key);
            for (int i = 0; i < 20; ++i) pass();
            player->release(key);
        }
        game.gameOver = true;  // as a crash leaves it
        for (int i = 0; i < 30; ++i) pass();
    }

};

TEST_F(RoundTest, EnterOnTheEndScreenStartsAFreshRoundAndTheGameHoldsNoMoreAfterFiveRounds) {
    pass();
    const std::vector<Mat4> startPlaces = worldPlaces();
    const int startBodies = bodies();
    const int startTextures = liveTextures();
    game.options.showFrameStats = true;  // the player's choices
    game.options.wireframe = false;
    game.options.frustumCulling = true;

    long afterFirstRound = 0;
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        playToTheEnd();
        EXPECT_NE(scene::Astronaut::lateralOffset, 0) << "the astronaut was steered";
        player->tap(app::kKeyEnter);
        pass();

        // A fresh home screen, as at the start.
        EXPECT_TRUE(game.homeScreen);
        EXPECT_FALSE(game.gameOver || game.won || game.inFlatSpin || game.inLandingBand || game.collisionPending);
        EXPECT_EQ(game.collisionCount, 0);
        EXPECT_EQ(game.fallSpeed, 1.0f);
        EXPECT_EQ(game.earthProgress, 0);
        EXPECT_EQ(game.altitudeFeet, 128100);
        EXPECT_EQ(game.worldObjectList.back(), game.earthLow);
        EXPECT_EQ(game.earthMedium, nullptr);
        EXPECT_EQ(scene::Astronaut::lateralOffset, 0);
        EXPECT_EQ(game.camera->horizontalAngle(), scene::Camera(Mat4(), game.textureProgram).horizontalAngle());
        EXPECT_EQ(game.soundBank->system->playing(), game.soundBank->speechSound) << "the introduction again";
        EXPECT_TRUE(game.options.showFrameStats);
        EXPECT_TRUE(game.options.frustumCulling);
        EXPECT_EQ(game.windowWidth, kWidth);

        const std::vector<Mat4> places = worldPlaces();
        ASSERT_EQ(places.size(), startPlaces.size());
        for (size_t i = 0; i < places.size(); ++i) EXPECT_TRUE(sameMatrix(places[i], startPlaces[i])) << "object " << i;
        EXPECT_EQ(bodies(), startBodies);
        // The cache keeps every image once: the start's, plus the Earth's
        // medium and high images once a round has reached them.
        EXPECT_LE(liveTextures(), startTextures + 2) << "an image of an earlier round is still alive";

        if (round == 1) {
            // The Earth's finer levels are prepared in the background from the
            // first jump on; a slow machine may not have finished. Finish them
            // here so the figure holds everything the game keeps for good.
            app::completeEarthLevel(game, scene::kMediumDetail);
            app::completeEarthLevel(game, scene::kHighDetail);
            ASSERT_TRUE(app::earthLevelsPrepared(game));
            afterFirstRound = residentKiB();
        }
    }
    // Images, meshes and programs outlive the rounds in the resource cache,
    // so a new round allocates nothing that the last one did not keep.
    const long afterFifthRound = residentKiB();
    std::printf("resident memory after round 1: %ld KiB, after round 5: %ld KiB (%+.1f%%)\n", afterFirstRound,
                afterFifthRound, 100.0 * (afterFifthRound - afterFirstRound) / afterFirstRound);
    EXPECT_LE(afterFifthRound, afterFirstRound * 105 / 100);
}

}  // namespace
}  // namespace quorvel::testing
