// Asteroids, satellites and the obstacle field in a real physics world but
// without GL: the tests run in an empty working directory, so every model
// import fails with its message and the objects carry no geometry, while
// their bodies, movement and drawn matrices behave as in the game.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "scene/Astronaut.h"
#include "physics/BoxBody.h"
#include "scene/Obstacle.h"
#include "scene/Obstacles.h"
#include "physics/PhysicsWorld.h"
#include "render/ModelChecks.h"
#include "scene/Moon.h"
#include "support/Fixtures.h"

namespace quorvel::scene {
namespace {

// Puts actors into a Bullet world, steps it at this fixed interval and compares bodies and drawn
// matrices with numbers worked out by hand. A step moves only the bodies; an object's modelMatrix
// follows when its update runs, so tests step first, then update, then read the matrix. The
// fixture holds the world and the list of objects, and whatever a test creates must end up in that
// list to be released. Body positions are drawn scaled, by 0.0008 for asteroids and 0.08 for
// satellites.
constexpr double kSubStep = 1.0 / 60;

// A tolerance of 0 asks for the exact value, since EXPECT_NEAR accepts a difference up to and
// including the tolerance.
void expectVector(const btVector3& actual, btVector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << what;
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << what;
    EXPECT_NEAR(actual.z(), expected.z(), tolerance) << what;
}

class ActorWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        physics::createPhysicsWorld(physics);
        // These offsets are static and would otherwise carry over from an earlier test in the same
        // process.
        Astronaut::lateralOffset = Astronaut::verticalOffset = Astronaut::diveDepth = 0;
        // A failing model file is reported once, so without this a later test would find no
        // message for a file that an earlier one had already tried.
        render::forgetReportedModelFailures();
        ::testing::internal::CaptureStderr();  // the failed imports' messages
    }
    void TearDown() override {
        // Ends a capture the test left open. GoogleTest allows one stderr capture at a time, so
        // the next SetUp could not start its own.
        importMessages();
        for (SceneObject* object : objects) {
            // The bodies leave the world while it still exists, and each before its object is
            // deleted. For the Moon the pointer passed here is null, as it has no body.
            physics::releaseBody(object->rigidBody(), physics.dynamicsWorld);
            delete object;
        }
        physics::destroyPhysicsWorld(physics);
    }
    // What the imports wrote since SetUp (once).
    std::string importMessages() {
        // A capture can be fetched once. When a test has already taken the messages, the call from
        // TearDown gets an empty string.
        if (!capturing) return {};
        capturing = false;
        return ::testing::internal::GetCapturedStderr();
    }
    template <typename Actor>
    Actor* make(Vec3 boundsMin, Vec3 boundsMax, Vec3 at) {
        auto* actor = new Actor(Mat4(), nullptr);
        // The bounds belong to the class, not to the object, and must be set before
        // createRigidBody, which sizes the box from them. A second make of the same class
        // overwrites them for both objects.
        Actor::bounds.boundsMin = boundsMin;
        Actor::bounds.boundsMax = boundsMax;
        actor->createRigidBody(at.x, at.y, at.z, physics.dynamicsWorld);
        // From here on TearDown releases the body and deletes the actor; the caller must not.
        objects.push_back(actor);
        return actor;
    }
    void step(int subSteps) {
        // Sixty sub-steps make one simulated second.
        for (int i = 0; i < subSteps; ++i) physics::stepPhysics(physics, kSubStep);
    }

    // Stands before the scope that is built from its path. Members are destroyed in reverse order,
    // so the directory also outlives that scope.
    testing::ScratchDirectory dir;
    testing::WorkingDirectoryScope inEmptyDirectory{dir.path()};
    physics::PhysicsWorld physics;
    std::vector<SceneObject*> objects;  // owned here: bodies released, objects deleted
    bool capturing = true;
};

TEST_F(ActorWorldTest, EveryBodyFollowsItsClassRecipe) {
    // The three sides differ, so a swapped axis shows. The astronaut's model is 200 wide, 500 high
    // and 100 deep, which gives half extents 100, 100 and 250; the depth plays no part. The
    // asteroid's 20, 40, 60 times 0.2 give 4, 8, 12, and the satellite's 20000, 40000, 10000 times
    // 0.00008 give 1.6, 3.2, 0.8.
    Astronaut* astronaut = make<Astronaut>({-100, -200, -50}, {100, 300, 50}, {0, 0, 0});
    Asteroid* asteroid = make<Asteroid>({-10, -20, -30}, {10, 20, 30}, {1, 2, -3000});
    Satellit* satellite = make<Satellit>({-10000, -20000, -5000}, {10000, 20000, 5000}, {4, 5, -2000});
    struct Case {
        const char* what;
        btRigidBody* body;
        btBoxShape* shape;
        btVector3 halfExtents;
        btVector3 origin;
        // Two rows settle the rotation, as the first is their cross product. For a tilt about x
        // they are (0, cos, -sin) and (0, sin, cos), with cos 65 = 0.4226 and sin 65 = 0.9063 for
        // the astronaut.
        btVector3 basisRow1, basisRow2;
        int group, mask;
        btVector3 linearFactor, velocity;
    };
    const Case cases[] = {
        // half extents 0.5 w, 0.5 w, 0.5 h; tilted 65 degrees about x; library defaults after adding
        {"astronaut", astronaut->body, astronaut->collisionShape, {100, 100, 250}, {0, 0, 0},
         {0, 0.422622f, -0.906306f}, {0, 0.906306f, 0.422622f}, 1, 6, {1, 1, 1}, {0, 0, 0}},
        // 0.2 of the model's extent on each axis, no start rotation
        {"asteroid", asteroid->body, asteroid->collisionShape, {4, 8, 12}, {1, 2, -3000}, {0, 1, 0}, {0, 0, 1}, 2, 1,
         {0, 0, 1}, {0, 0, 4000}},
        // 0.00008 of the model's extent, tilted 45 degrees about x
        {"satellite", satellite->body, satellite->collisionShape, {1.6f, 3.2f, 0.8f}, {4, 5, -2000},
         {0, 0.707106f, -0.707108f}, {0, 0.707108f, 0.707106f}, 4, 1, {0, 0, 1}, {0, 0, 300}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.body, nullptr) << c.what;
        EXPECT_EQ(c.body->getCollisionShape(), c.shape) << c.what;
        // Bullet keeps a box's extents less the collision margin, so the value with the margin is
        // the one to hold against the requested size.
        expectVector(c.shape->getHalfExtentsWithMargin(), c.halfExtents, 1e-4f, c.what);
        // A static body has an inverse mass of 0, and the quotient would be infinite and fail
        // here.
        EXPECT_FLOAT_EQ(1 / c.body->getInvMass(), 1) << c.what;
        expectVector(c.body->getWorldTransform().getOrigin(), c.origin, 0, c.what);
        expectVector(c.body->getWorldTransform().getBasis().getRow(1), c.basisRow1, 1e-5f, c.what);
        expectVector(c.body->getWorldTransform().getBasis().getRow(2), c.basisRow2, 1e-5f, c.what);
        // Bullet tests a pair only if each one's group is in the other's mask. The astronaut's
        // mask 6 is 2 | 4, asteroids and satellites, while both of those have mask 1, the
        // astronaut alone. Obstacles therefore pass through one another.
        EXPECT_EQ(c.body->getBroadphaseHandle()->m_collisionFilterGroup, c.group) << c.what;
        EXPECT_EQ(c.body->getBroadphaseHandle()->m_collisionFilterMask, c.mask) << c.what;
        expectVector(c.body->getLinearFactor(), c.linearFactor, 0, c.what);
        expectVector(c.body->getLinearVelocity(), c.velocity, 0, c.what);
        EXPECT_FLOAT_EQ(c.body->getFriction(), 0.5f) << c.what;
    }
    EXPECT_EQ(astronaut->mass, 1);
    EXPECT_EQ(asteroid->mass, 1);
    EXPECT_EQ(satellite->mass, 1);
    EXPECT_EQ(physics.dynamicsWorld->getNumCollisionObjects(), 3);
}

TEST_F(ActorWorldTest, RightAfterCreationTheAsteroidIsUnturnedAndTheSatelliteInItsFinalOrientation) {
    Asteroid* asteroid = make<Asteroid>({-1, -1, -1}, {1, 1, 1}, {100, 200, -3000});
    Satellit* satellite = make<Satellit>({-1, -1, -1}, {1, 1, 1}, {10, 20, -2000});
    EXPECT_EQ(asteroid->modelMatrix.column(0).x, 0.0008f);
    EXPECT_EQ(asteroid->modelMatrix.column(1).y, 0.0008f);
    // 100 * 0.0008 = 0.08, and for z -3000 * 0.0008 = -2.4.
    EXPECT_NEAR(asteroid->modelMatrix.column(3).x, 0.08f, 1e-6);
    EXPECT_NEAR(asteroid->modelMatrix.column(3).z, -2.4f, 1e-5);
    // No step runs between the copy and the update, so any difference would be a jump in the
    // satellite's first drawn frame.
    const Mat4 before = satellite->modelMatrix;
    satellite->update(0.1, 0, 1);  // same place, same orientation
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(satellite->modelMatrix.m[i], before.m[i]) << i;
    // Column 0 shows where the model's x axis is drawn: along -z, at the satellite's scale of
    // 0.08.
    EXPECT_NEAR(before.column(0).z, -0.08f, 1e-6);
}

TEST_F(ActorWorldTest, ObstaclesFlyAlongZAtTheirSpeedAndAreDrawnFromTheBody) {
    Satellit* satellite = make<Satellit>({-1, -1, -1}, {1, 1, 1}, {0, 0, -2000});
    Asteroid* asteroid = make<Asteroid>({-1, -1, -1}, {1, 1, 1}, {0, 0, -3000});
    step(60);
    // One second at 300 units takes the satellite from -2000 to -1700, and at 4000 units the
    // asteroid from -3000 to 1000.
    EXPECT_NEAR(satellite->body->getWorldTransform().getOrigin().z(), -1700, 0.5);
    EXPECT_NEAR(asteroid->body->getWorldTransform().getOrigin().z(), 1000, 1);
    satellite->update(kSubStep, 0, 1);
    asteroid->update(kSubStep, 0, 1);
    const Vec4 drawnSatellite = satellite->modelMatrix.column(3), drawnAsteroid = asteroid->modelMatrix.column(3);
    // -1700 * 0.08 = -136 and 1000 * 0.0008 = 0.8.
    EXPECT_NEAR(drawnSatellite.z, -136, 0.05);
    EXPECT_NEAR(drawnAsteroid.z, 0.8, 0.001);
    for (float v : {drawnSatellite.x, drawnSatellite.y, drawnAsteroid.x, drawnAsteroid.y}) EXPECT_EQ(v, 0);
    // Gravity pulls along -y, which neither may follow.
    EXPECT_EQ(satellite->body->getLinearVelocity().y(), 0);
    EXPECT_EQ(asteroid->body->getLinearVelocity().y(), 0);
}

TEST_F(ActorWorldTest, AHitChangesOnlyTheObstaclesSpeedAlongZ) {
    Astronaut* astronaut = make<Astronaut>({-100, -100, -100}, {100, 100, 100}, {0, 0, 0});
    // Off centre by 3 and 2 and flying at a tilted box, so a hit on an unrestricted body would
    // push it sideways. At 4000 units a second it covers about 67 per sub-step and would cross the
    // 200 units in three, well within the 30 passes.
    Asteroid* asteroid = make<Asteroid>({-50, -50, -50}, {50, 50, 50}, {3, 2, -200});
    bool collided = false;
    for (int pass = 0; pass < 30; ++pass) {
        step(1);
        // The contacts belong to the step just made, so they are read before the updates touch the
        // bodies.
        physics::checkContacts(physics, collided);
        astronaut->update(kSubStep, 0, 1);  // held in place as in the game
        asteroid->update(kSubStep, 0, 1);
        // Exact, not near: the linear factor (0, 0, 1) leaves nothing of the impact along x, and
        // the next check says the same for y.
        EXPECT_EQ(asteroid->body->getWorldTransform().getOrigin().x(), 3) << pass;
        EXPECT_EQ(asteroid->body->getWorldTransform().getOrigin().y(), 2) << pass;
    }
    EXPECT_TRUE(collided);
}

TEST_F(ActorWorldTest, AsteroidUpdateSpinsBodyAndDrawingTenDegreesPerSecond) {
    Asteroid* asteroid = make<Asteroid>({-1, -1, -1}, {1, 1, 1}, {0, 0, -3000});
    asteroid->update(0.1, 0, 1);
    // 0.1 seconds at ten degrees a second make 1 degree.
    EXPECT_FLOAT_EQ(asteroid->spinAngle, 1);
    expectVector(asteroid->body->getAngularFactor(), {0, 0, 1}, 0, "angular factor");
    expectVector(asteroid->body->getAngularVelocity(), {0, 0, 0.017453292f}, 1e-9f, "angular velocity");
    // Turned by 1 degree about z, the x axis gains a y part of 0.0008 * sin(1 degree), about
    // 0.000014.
    EXPECT_NEAR(asteroid->modelMatrix.column(0).y, 0.0008 * std::sin(1 * 0.017453292), 1e-9);

    // Beyond 360 the angle starts again from 0 and the remainder is dropped: 360.5 becomes 0 and
    // then 1, where a wrap by 360 would give 1.5.
    asteroid->spinAngle = 360.5f;
    asteroid->update(0.1, 0, 1);
    EXPECT_FLOAT_EQ(asteroid->spinAngle, 1);
}

TEST_F(ActorWorldTest, PopulateBuildsTheMoonThenTheFieldInOrderWithEveryBodyInTheWorld) {
    // Made before the field so that its import message comes first in the expected text; it is
    // also the 1 in the count of bodies.
    make<Astronaut>({-1, -1, -1}, {1, 1, 1}, {0, 0, 0});
    std::vector<SceneObject*> list;
    // On the heap so that the test can destroy the field while the objects it made are still
    // alive.
    auto field = std::make_unique<Obstacles>();
    field->populate(list, nullptr, physics.dynamicsWorld);
    // Handed to the fixture before the first ASSERT, which returns from the test on failure and
    // would otherwise leave these objects unreleased.
    objects.insert(objects.end(), list.begin(), list.end());

    // The Moon, 32 asteroids and 24 satellites. The Moon has no body, which leaves 56 for the
    // world.
    ASSERT_EQ(list.size(), 57u);
    EXPECT_EQ(physics.dynamicsWorld->getNumCollisionObjects(), 1 + 56);
    // The classes in order, also told by the order of their import messages.
    // Each file that fails says so once, with the file and the reason.
    const std::string expectedMessages =
        "Failed to open Astronaut.dea\nModels/AstronautTextureBones.dae: the file does not exist\n"
        "Failed to open Earth.dea\nModels/Earth.dae: the file does not exist\n"
        "Failed to open Asteroid.dea\nModels/Asteroid.dae: the file does not exist\n"
        "Failed to open Satellit.dea\nModels/Satellit.dae: the file does not exist\n";
    // This ends the capture, so it has to follow populate. The 32 asteroids share one model file
    // and give one message between them.
    EXPECT_EQ(importMessages(), expectedMessages);

    ASSERT_NE(dynamic_cast<Moon*>(list[0]), nullptr);
    EXPECT_EQ(list[0]->rigidBody(), nullptr);
    const Vec4 moon = list[0]->modelMatrix.column(3);
    EXPECT_EQ(moon.x, 120);
    EXPECT_EQ(moon.y, 180);
    EXPECT_EQ(moon.z, -1000);
    for (size_t i = 1; i < list.size(); ++i) {
        // Index 0 is the Moon, 1 to 32 are asteroids and 33 to 56 satellites.
        const bool asteroid = i <= 32;
        EXPECT_EQ(dynamic_cast<Asteroid*>(list[i]) != nullptr, asteroid) << i;
        EXPECT_EQ(dynamic_cast<Satellit*>(list[i]) != nullptr, !asteroid) << i;
        ASSERT_NE(list[i]->rigidBody(), nullptr) << i;
        EXPECT_TRUE(list[i]->rigidBody()->isInWorld()) << i;
        const btVector3& at = list[i]->rigidBody()->getWorldTransform().getOrigin();
        EXPECT_LE(std::abs(at.x()), 250) << i;
        EXPECT_GE(at.y(), -100) << i;
        EXPECT_LE(at.y(), 500) << i;
        if (asteroid) {
            EXPECT_GE(at.z(), -350000) << i;
            EXPECT_LE(at.z(), -3000) << i;
        } else {
            EXPECT_GE(at.z(), -14000) << i;
            EXPECT_LE(at.z(), -700) << i;
        }
    }
    const struct {
        size_t index;
        btVector3 start;
    } rows[] = {
        {1, {0, 0, -3000}},    {6, {250, 100, -200000}}, {7, {150, 500, -200000}}, {12, {250, 100, -350000}},
        {32, {50, 100, -180000}}, {33, {0, 0, -2000}},  {34, {30, 50, -700}},     {39, {-3, 15, -14000}},
        {56, {-3, -5, -2000}},
    };
    // The rows take in the first and last of each kind (1, 32, 33, 56) and the ends of the z
    // ranges, such as 12 at -350000 and 34 at -700. A tolerance of 0 holds each start to its exact
    // place.
    for (const auto& row : rows)
        expectVector(list[row.index]->rigidBody()->getWorldTransform().getOrigin(), row.start, 0,
                     "obstacle " + std::to_string(row.index));
    field.reset();  // releases nothing: the list's objects are still alive
    EXPECT_TRUE(list[56]->rigidBody()->isInWorld());
}

TEST_F(ActorWorldTest, TheFieldReachesTheAstronautsLaneInTime) {
    std::vector<SceneObject*> list;
    // The temporary field is gone at the end of this statement, while the objects live on in the
    // list. No astronaut is made, so nothing stands in the obstacles' way.
    Obstacles().populate(list, nullptr, physics.dynamicsWorld);
    objects.insert(objects.end(), list.begin(), list.end());
    // Asteroid 1 starts at z -3000 and crosses 0 after 45 sub-steps; satellite
    // 34 starts at -700 and needs 140.
    step(44);
    // After 44 sub-steps of 66.7 units the asteroid is at about -67, and after 46 at about +67.
    // The checks stay clear of step 45, where it would be at 0 and rounding would decide the sign.
    EXPECT_LT(list[1]->rigidBody()->getWorldTransform().getOrigin().z(), 0);
    step(2);
    EXPECT_GT(list[1]->rigidBody()->getWorldTransform().getOrigin().z(), 0);
    // 46 sub-steps are already done, so this brings the total to 139. At 5 units each the
    // satellite is then at -5, and two steps later at +5.
    step(139 - 46);
    EXPECT_LT(list[34]->rigidBody()->getWorldTransform().getOrigin().z(), 0);
    step(2);
    EXPECT_GT(list[34]->rigidBody()->getWorldTransform().getOrigin().z(), 0);
}

}  // namespace
}  // namespace quorvel::scene
