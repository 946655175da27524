// Building and releasing the whole game world: what setupWorld leaves in the
// lists, the physics world and the texture units, in which order it handles
// the mouse, and that teardown takes every body out of the world before it
// goes and leaves nothing behind.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <typeinfo>

#include "WorldFixture.h"
#include "app/world/WorldLayout.h"
#include "scene/FlareElement.h"
#include "scene/Astronaut.h"
#include "scene/Obstacle.h"
#include "render/ShaderProgram.h"
#include "render/Texture.h"
#include "scene/EarthLevel.h"
#include "scene/Moon.h"
#include "scene/SkyboxPart.h"

namespace quorvel::testing {
namespace {

using WorldSetupTest = GameWorldTest;

TEST_F(WorldSetupTest, TheSkyBoxHasItsSixFacesInOrder) {
    ASSERT_EQ(game.skyboxList.size(), 6u);
    for (int face = 1; face <= 6; ++face) {
        // Faces count from 1 and the list from 0, so face 1 is entry 0. The matrices are compared
        // with the default tolerance of 0, that is, exactly.
        scene::SceneObject* part = game.skyboxList[face - 1];
        EXPECT_NE(dynamic_cast<scene::SkyboxPart*>(part), nullptr) << "face " << face;
        EXPECT_TRUE(sameMatrix(part->modelMatrix, app::skyboxFaceMatrix(face))) << "face " << face;
    }
}

TEST_F(WorldSetupTest, TheLensFlareHasItsSevenElementsInOrder) {
    const struct {
        scene::SceneObject* field;
        const std::type_info& type;
        float scale;  // the element's size: the length of its matrix's first column
    } expected[] = {
        {game.bigGlow, typeid(scene::BigGlow), 1},      {game.streaks, typeid(scene::LowStreaks), 1},
        {game.halo1, typeid(scene::Halo), 0.005f},      {game.halo2, typeid(scene::Halo), 0.003f},
        {game.halo3, typeid(scene::Halo), 0.002f},      {game.hardGlow1, typeid(scene::HardGlow), 0.003f},
        {game.hardGlow2, typeid(scene::HardGlow), 0.001f},
    };
    ASSERT_EQ(game.flareList.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        scene::SceneObject* element = game.flareList[i];
        // The named field and the list entry must be the same object, not just two elements that
        // look alike.
        EXPECT_EQ(element, expected[i].field) << "position " << i + 1;
        // typeid asks for the exact class, where a dynamic_cast would also accept a derived one.
        EXPECT_TRUE(typeid(*element) == expected[i].type) << "position " << i + 1;
        EXPECT_NEAR(element->modelMatrix.at(0, 0), expected[i].scale, 1e-7) << "position " << i + 1;
    }
}

TEST_F(WorldSetupTest, TheWorldListRunsFromTheMoonThroughTheFieldToTheLowEarth) {
    auto& list = game.worldObjectList;
    // 58 is the Moon, 32 asteroids, 24 satellites and the low Earth.
    ASSERT_EQ(list.size(), 58u);
    EXPECT_NE(dynamic_cast<scene::Moon*>(list.front()), nullptr);
    EXPECT_EQ(list.back(), game.earthLow);
    EXPECT_NE(dynamic_cast<scene::EarthLOW*>(list.back()), nullptr);
    int asteroids = 0, satellites = 0;
    // Looks only at the entries between the Moon and the Earth. Something that is neither asteroid
    // nor satellite is not counted, but it would still show: 58 entries less the two ends leave
    // 56, which the expected 32 and 24 fill completely.
    for (size_t i = 1; i + 1 < list.size(); ++i) {
        if (dynamic_cast<scene::Asteroid*>(list[i])) {
            // An asteroid found after the first satellite fails here, since the satellite count is
            // no longer 0.
            EXPECT_EQ(satellites, 0) << "the asteroids come first, entry " << i;
            ++asteroids;
        } else if (dynamic_cast<scene::Satellit*>(list[i])) {
            ++satellites;
        }
    }
    EXPECT_EQ(asteroids, 32);
    EXPECT_EQ(satellites, 24);
    EXPECT_EQ(game.earthProgress, 0);
    EXPECT_FALSE(game.earthMediumCreated || game.earthHighCreated || game.nearGround);
    EXPECT_EQ(game.startAltitudeFeet, 128100);
}

TEST_F(WorldSetupTest, TheDynamicsWorldHoldsTheAstronautAndEveryObstacleBody) {
    btDiscreteDynamicsWorld* world = game.physics.dynamicsWorld;
    ASSERT_NE(world, nullptr);
    // 57 is the 56 obstacles of the world list plus the astronaut, which is not in that list.
    EXPECT_EQ(world->getNumCollisionObjects(), 57);
    const btCollisionObjectArray& inWorld = world->getCollisionObjectArray();
    // Bullet's linear search returns the array's size when it finds nothing, so a smaller index
    // means the body is in the world. The array holds non-const pointers, hence the cast.
    auto contains = [&](const btRigidBody* body) { return inWorld.findLinearSearch(const_cast<btRigidBody*>(body)) < inWorld.size(); };

    ASSERT_NE(game.astronaut->rigidBody(), nullptr);
    EXPECT_TRUE(contains(game.astronaut->rigidBody()));
    EXPECT_EQ(game.worldObjectList.front()->rigidBody(), nullptr) << "the Moon has no body";
    EXPECT_EQ(game.worldObjectList.back()->rigidBody(), nullptr) << "the Earth has no body";
    for (size_t i = 1; i + 1 < game.worldObjectList.size(); ++i) {
        btRigidBody* body = game.worldObjectList[i]->rigidBody();
        // Stops at the first obstacle without a body, so a null pointer is never looked up in the
        // world.
        ASSERT_NE(body, nullptr) << "obstacle " << i;
        EXPECT_TRUE(contains(body)) << "obstacle " << i;
    }
    EXPECT_EQ(world->getGravity().y(), -10);
}

TEST_F(WorldSetupTest, TheMouseIsCentredBeforeTheCursorIsLockedAndStickyKeysAreOn) {
    // The whole log is compared, so an extra, missing or reordered call fails. The centre of the
    // 640x480 window is 320, 240.
    const std::vector<std::string> expected = {"title quorvel", "mouse 320 240", "hide cursor", "sticky keys"};
    EXPECT_EQ(log->calls, expected);
    int x = 0, y = 0;
    // The log shows what was asked for; the script shows the state that resulted. The fixture had
    // put the mouse at 3, 4, so the centre can only come from a later placement.
    script->mousePosition(x, y);
    EXPECT_EQ(x, kWidth / 2);
    EXPECT_EQ(y, kHeight / 2);
    EXPECT_TRUE(script->cursorLocked());
    EXPECT_TRUE(script->stickyKeys());
}

// The light is the programs' (the "View" block); every draw sets the GL
// state it needs itself.
TEST_F(WorldSetupTest, TheLightIsSetAndTheTextureProgramIsCurrentForTheFirstFrame) {
    for (const Vec3* light : {&game.lightDiffuse, &game.lightSpecular, &game.lightAmbient, &game.lightPosition})
        EXPECT_TRUE(light->x == 1 && light->y == 1 && light->z == 1);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), game.textureProgram->program);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Every image is a texture of its own and, after one frame of play, sits on
// its fixed unit: the pass binds the skins and the flare, the level switch
// the Earth, the overlay the gauge.
TEST_F(WorldSetupTest, AfterOneFrameEveryImageSitsOnItsUnit) {
    const struct {
        const render::Texture* texture;
        int unit;
        const char* name;
    } units[] = {
        {game.astronautTexture, 0, "astronaut"}, {game.satelliteTexture, 1, "satellite"},
        {game.asteroidTexture, 2, "asteroid"},   {game.skyboxTexture, 3, "sky box"},
        {game.earthLowTexture, 4, "low Earth"},  {game.moonTexture, 5, "Moon"},
        {game.bigGlowTexture, 6, "big glow"},    {game.haloTexture, 7, "halo"},
        {game.hardGlowTexture, 8, "hard glow"},  {game.streaksTexture, 9, "streaks"},
        {game.particleTexture, 10, "particle"},  {game.needleTexture, 11, "gauge needles, over the green gauge"},
    };
    // These are loaded by setup too, but no unit is expected for them after a frame; they are only
    // checked for being live and distinct.
    const render::Texture* others[] = {game.gaugeGreenTexture, game.gaugeRedTexture, game.gameOverTexture,
                                       game.winTexture,        game.landingTexture,  game.flatSpinTexture,
                                       game.homeTexture};
    // The finer Earth images arrive with their levels, during the fall.
    EXPECT_EQ(game.earthMediumTexture, nullptr);
    EXPECT_EQ(game.earthHighTexture, nullptr);
    std::vector<GLuint> names;
    for (const auto& u : units) {
        ASSERT_NE(u.texture, nullptr) << u.name;
        names.push_back(u.texture->name());
    }
    for (const render::Texture* t : others) {
        ASSERT_NE(t, nullptr);
        names.push_back(t->name());
    }
    // Compares each name with those before it, so each pair of the 19 textures (12 with a unit, 7
    // without) is checked once. Two fields sharing one texture would fail here.
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(glIsTexture(names[i])) << "texture " << i;
        for (size_t j = 0; j < i; ++j) EXPECT_NE(names[i], names[j]) << "textures " << j << " and " << i;
    }

    game.homeScreen = false;  // no home image over the gauge's unit
    // The unit table holds only after a frame, since the overlay runs last and leaves the needles
    // on unit 11 in place of the green gauge.
    runFrame(0.01);
    for (const auto& u : units) EXPECT_EQ(boundTexture(u.unit), u.texture->name()) << u.name << " on unit " << u.unit;
}

// A dynamics world that notes which bodies leave it and how many are still
// inside when it is destroyed. The game's bodies are moved into it after
// setup, so teardown works on it as on the real one. The notes live with the
// test, since teardown destroys the world.
class WatchedWorld final : public btDiscreteDynamicsWorld {
public:
    // Built from the dispatcher, broadphase, solver and configuration of the real world, which
    // must therefore outlive this one. Both references must do so as well, because the destructor
    // still writes through one of them.
    WatchedWorld(physics::PhysicsWorld& parts, std::vector<const void*>& removed, int& leftInside)
        : btDiscreteDynamicsWorld(parts.dispatcher, parts.broadphase, parts.solver, parts.collisionConfiguration),
          removed_(removed),
          leftInside_(leftInside) {}
    // Counts here because the base destructors have not run yet and the list of objects is still
    // whole.
    ~WatchedWorld() override { leftInside_ = getNumCollisionObjects(); }
    // Notes the address before passing the call on, so a body removed twice appears twice in the
    // notes.
    void removeRigidBody(btRigidBody* body) override {
        removed_.push_back(body);
        btDiscreteDynamicsWorld::removeRigidBody(body);
    }

private:
    std::vector<const void*>& removed_;
    int& leftInside_;
};

TEST_F(WorldSetupTest, TeardownTakesEveryBodyOutOfTheWorldAndEmptiesTheLists) {
    physics::PhysicsWorld& parts = game.physics;
    std::vector<const void*> removed;
    // No count can be -1, so if the value stays, the watched world was never destroyed.
    int leftInside = -1;
    auto* watched = new WatchedWorld(parts, removed, leftInside);
    std::vector<const void*> bodies;
    // Takes the first object until none is left. Removal changes the array, so walking it by index
    // could skip bodies.
    while (parts.dynamicsWorld->getNumCollisionObjects() > 0) {
        btCollisionObject* object = parts.dynamicsWorld->getCollisionObjectArray()[0];
        btRigidBody* body = btRigidBody::upcast(object);
        ASSERT_NE(body, nullptr);
        // Group and mask are read before the removal, because Bullet destroys the broadphase
        // handle that holds them when the body leaves the world.
        const int group = object->getBroadphaseHandle()->m_collisionFilterGroup;
        const int mask = object->getBroadphaseHandle()->m_collisionFilterMask;
        parts.dynamicsWorld->removeRigidBody(body);
        // Passes the old filter on explicitly; the overload without it would choose a default
        // group and mask.
        watched->addRigidBody(body, group, mask);
        bodies.push_back(body);
    }
    // The old world is empty by now, so its destructor finds no body whose handle it would have to
    // take out of the shared broadphase. Only then does the game's pointer move to the watched
    // world.
    delete parts.dynamicsWorld;
    parts.dynamicsWorld = watched;
    ASSERT_EQ(bodies.size(), 57u);

    // Runs the teardown inside the test so its result can be examined, and keeps the fixture from
    // doing it a second time.
    teardownNow();

    EXPECT_EQ(leftInside, 0) << "bodies still in the world when it was destroyed";
    // The order in which bodies leave does not matter, so both lists are sorted. A missing body or
    // a double removal still makes them differ. Only addresses are compared, so it makes no
    // difference whether the bodies still exist.
    std::sort(bodies.begin(), bodies.end());
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, bodies) << "each body leaves the world exactly once";

    // The fixture restores the saved game state only afterwards, so the empty lists and null
    // pointers seen here are teardown's own work.
    EXPECT_TRUE(game.worldObjectList.empty());
    EXPECT_TRUE(game.skyboxList.empty());
    EXPECT_TRUE(game.flareList.empty());
    EXPECT_EQ(game.earthLow, nullptr);
    EXPECT_EQ(game.textureProgram, nullptr);
    EXPECT_EQ(game.camera, nullptr);
    EXPECT_EQ(game.physics.dynamicsWorld, nullptr);
}

}  // namespace
}  // namespace quorvel::testing
