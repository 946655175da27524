// The resource cache on the assembled world: a class shares one mesh, a new
// round gets back the very same images, meshes and programs (nothing is read
// again), and the Earth's finer levels are ready during the fall before the
// switch needs them, without the switch reading a file.
#include "WorldFixture.h"
#include "app/world/EarthPreparation.h"
#include "app/world/LoadingScreen.h"
#include "app/world/World.h"
#include "render/ResourceCache.h"
#include "render/ShaderProgram.h"
#include "render/Texture.h"
#include "scene/EarthLevel.h"

#include "scene/Obstacle.h"
namespace quorvel::testing {
namespace {

class ResourceCacheTest : public GameWorldTest {
protected:
    // Names of every GL resource the world draws with, in a fixed order.
    std::vector<GLuint> worldNames() const {
        std::vector<GLuint> names = {game.textureProgram->program, game.animationProgram->program,
                                     game.skyboxTexture->name(), game.homeTexture->name(),
                                     game.earthLowTexture->name(), game.bigGlowTexture->name()};
        for (scene::SceneObject* object : game.worldObjectList)
            if (auto* asteroid = dynamic_cast<scene::Asteroid*>(object)) names.push_back(asteroid->mesh.vertexArray);
        return names;
    }
    void expectLevelsReadyBeforeTheSwitch();
};

TEST_F(ResourceCacheTest, AClassSharesOneMeshAndANewRoundGetsEverythingBack) {
    std::vector<GLuint> vertexArrays;
    for (scene::SceneObject* object : game.worldObjectList)
        if (auto* asteroid = dynamic_cast<scene::Asteroid*>(object)) vertexArrays.push_back(asteroid->mesh.vertexArray);
    ASSERT_EQ(vertexArrays.size(), 32u);
    EXPECT_NE(vertexArrays[0], 0u);
    EXPECT_EQ(std::count(vertexArrays.begin(), vertexArrays.end(), vertexArrays[0]), 32) << "one mesh for the class";

    const std::vector<GLuint> first = worldNames();
    teardownNow();
    for (GLuint texture : {first[2], first[3]}) EXPECT_TRUE(glIsTexture(texture)) << "kept across teardown";
    EXPECT_TRUE(glIsVertexArray(first.back()));
    app::setupWorld();
    EXPECT_EQ(worldNames(), first) << "the new round got the same images, meshes and programs";
    app::teardownWorld();
}

// Falls slowly until both finer levels are held, then checks that the
// switch to medium takes them from the cache.
void ResourceCacheTest::expectLevelsReadyBeforeTheSwitch() {
    game.homeScreen = false;
    game.fallSpeed = 10;  // far from progress 100 for the whole test
    int frames = 0;
    while (!app::earthLevelsPrepared(game) && frames < 600) {
        runFrame(0.05);
        ++frames;
    }
    ASSERT_TRUE(app::earthLevelsPrepared(game)) << "after " << frames << " frames";
    EXPECT_LT(game.earthProgress, 100);
    EXPECT_EQ(game.earthMediumTexture, nullptr) << "not switched yet";

    render::ResourceCache& cache = render::resources();
    EXPECT_TRUE(cache.holdsTexture("Models/EarthUV_work_HIGH.jpg"));
    game.earthProgress = 150;
    runFrame(0.05);
    ASSERT_NE(game.earthMedium, nullptr);
    EXPECT_EQ(game.earthMediumTexture, cache.texture("Models/EarthUV_work_MEDIUM.jpg"));
    EXPECT_NE(game.earthMedium->mesh.vertexArray, 0u);
}

TEST_F(ResourceCacheTest, TheFinerEarthLevelsAreReadyDuringTheFallBeforeTheSwitch) {
    ASSERT_NE(platform::uploadContext(), nullptr) << "the worker uploads the images itself";
    expectLevelsReadyBeforeTheSwitch();
}

TEST_F(ResourceCacheTest, WithoutASecondContextTheFramesUploadTheEarthImagesThemselves) {
    log->withholdUploadContext = true;
    expectLevelsReadyBeforeTheSwitch();
}

TEST(LoadingScreenTest, TheFillGrowsWithTheFractionWithinTheBar) {
    const struct {
        float fraction;
        int fill;
    } cases[] = {{-1, 0}, {0, 0}, {0.5f, 200}, {0.999f, 400}, {1, 400}, {3, 400}};
    for (const auto& c : cases) EXPECT_EQ(app::loadingFillWidth(400, c.fraction), c.fill) << c.fraction;
}

}  // namespace
}  // namespace quorvel::testing
