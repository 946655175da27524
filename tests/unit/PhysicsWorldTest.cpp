// The simulated world as the game uses it: at most one fixed sub-step per
// pass, collision groups that let only the astronaut meet obstacles, and a
// contact check that only ever raises the pending flag.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "physics/BoxBody.h"
#include "physics/PhysicsWorld.h"

namespace quorvel::physics {
namespace {

// Runs a real Bullet world through the game's own functions, with boxes in place of the game's
// objects. addBox creates a body, registers it with its collision group and mask, and leaves it to
// the fixture to free. stepPhysics lets Bullet find the contacts and checkContacts then reads
// them, so a test of real overlaps must step before it checks.
class PhysicsWorldTest : public ::testing::Test {
protected:
    void SetUp() override { createPhysicsWorld(world); }
    void TearDown() override {
        // Bodies leave the world while it still exists, and each shape is deleted only after the
        // body that points to it.
        for (BoxBody& made : bodies) {
            releaseBody(made.body, world.dynamicsWorld);
            delete made.collisionShape;
        }
        destroyPhysicsWorld(world);
    }

    // The returned pointer is borrowed, since TearDown releases the body. With the default half
    // extent a box is 2 units wide, so centres 0.5 apart overlap by 1.5.
    btRigidBody* addBox(float x, float y, float z, int16_t group, int16_t mask, float half = 1) {
        BoxBodyRecipe recipe;
        recipe.halfX = recipe.halfY = recipe.halfZ = half;
        recipe.x = x, recipe.y = y, recipe.z = z;
        recipe.group = group, recipe.mask = mask;
        bodies.push_back(createBoxBody(recipe, world.dynamicsWorld));
        return bodies.back().body;
    }

    PhysicsWorld world;
    std::vector<BoxBody> bodies;
};

TEST_F(PhysicsWorldTest, StartsEmptyWithDownwardGravity) {
    EXPECT_EQ(world.dynamicsWorld->getNumCollisionObjects(), 0);
    EXPECT_EQ(world.dynamicsWorld->getGravity(), btVector3(0, -10, 0));
}

TEST_F(PhysicsWorldTest, ThirtyHertzPassesRunTheSimulationAtHalfSpeed) {
    btRigidBody* body = addBox(0, 0, 0, collision::kAsteroidGroup, collision::kAsteroidMask);
    // Motion is limited to the z axis, so gravity cannot disturb the measured path.
    body->setLinearFactor(btVector3(0, 0, 1));
    body->setLinearVelocity(btVector3(0, 0, 60));
    // Each pass brings enough time for two sub-steps of 1/60 s, but only one is run and the rest
    // is dropped, not saved up. At speed 60 a sub-step moves the body 1 unit.
    for (int pass = 0; pass < 30; ++pass) stepPhysics(world, 1.0 / 30);
    // One second of passes, half a second simulated: 30 sub-steps at 1 unit each.
    EXPECT_NEAR(body->getWorldTransform().getOrigin().z(), 30, 1e-3);
}

TEST_F(PhysicsWorldTest, ShortPassesCarryTheirTimeOverToTheNextSubStep) {
    btRigidBody* body = addBox(0, 0, 0, collision::kAsteroidGroup, collision::kAsteroidMask);
    body->setLinearFactor(btVector3(0, 0, 1));
    body->setLinearVelocity(btVector3(0, 0, 60));
    int moves = 0;
    float lastZ = 0;
    for (int pass = 0; pass < 120; ++pass) {
        stepPhysics(world, 1.0 / 120);
        const float z = body->getWorldTransform().getOrigin().z();
        // The body's own transform changes only in a sub-step, so an exact comparison counts them.
        // The margin of one allows for rounding when two passes of 1/120 s are summed to 1/60 s.
        if (z != lastZ) ++moves;
        lastZ = z;
    }
    EXPECT_NEAR(moves, 60, 1) << "roughly every second pass performs a sub-step";
}

TEST_F(PhysicsWorldTest, AnAsteroidAndASatelliteThatOverlapNeverTouch) {
    addBox(0, 0, 0, collision::kAsteroidGroup, collision::kAsteroidMask);
    addBox(0.5f, 0, 0, collision::kSatelliteGroup, collision::kSatelliteMask);
    // Without this step there would be no manifolds whatever the masks say. With it, zero means
    // that the pair was filtered out before any contact was computed.
    stepPhysics(world, 1.0 / 60);
    EXPECT_EQ(world.dispatcher->getNumManifolds(), 0);
    bool pending = false;
    checkContacts(world, pending);
    EXPECT_FALSE(pending);
}

TEST_F(PhysicsWorldTest, AnOverlapWithTheAstronautRaisesThePendingCollision) {
    addBox(0, 0, 0, collision::kAstronautGroup, collision::kAstronautMask);
    addBox(0.5f, 0, 0, collision::kAsteroidGroup, collision::kAsteroidMask);
    stepPhysics(world, 1.0 / 60);
    bool pending = false;
    checkContacts(world, pending);
    EXPECT_TRUE(pending);
}

TEST_F(PhysicsWorldTest, OnlyANegativeDistanceCountsAndNothingClearsTheFlag) {
    btRigidBody* a = addBox(0, 0, 0, collision::kAstronautGroup, collision::kAstronautMask);
    btRigidBody* b = addBox(10, 0, 0, collision::kAsteroidGroup, collision::kAsteroidMask);
    // A manifold made by hand gives exact control of the distance. The boxes are 10 apart and no
    // step is run, so Bullet adds no contact points of its own.
    btPersistentManifold* manifold = world.dispatcher->getNewManifold(a, b);
    const struct {
        float distance;
        bool raises;
    } cases[] = {{0.0f, false}, {0.001f, false}, {-0.0001f, true}};
    for (const auto& c : cases) {
        // Leaves exactly one point for each case. A distance of 0 means touching without
        // penetration and does not count.
        manifold->clearManifold();
        manifold->addManifoldPoint(btManifoldPoint(btVector3(0, 0, 0), btVector3(0, 0, 0), btVector3(1, 0, 0),
                                                   c.distance));
        bool pending = false;
        checkContacts(world, pending);
        EXPECT_EQ(pending, c.raises) << "distance " << c.distance;
    }
    manifold->clearManifold();
    bool pending = true;
    checkContacts(world, pending);
    EXPECT_TRUE(pending) << "the check never clears the flag";
    // No collision pair owns this manifold, so the test returns it itself, before TearDown frees
    // the bodies it refers to.
    world.dispatcher->releaseManifold(manifold);
}

TEST(BoxBodyRecipe, BuildsAUnitMassBoxAtItsStartPoseWithTheLibraryDefaults) {
    BoxBodyRecipe recipe;
    recipe.halfX = 1, recipe.halfY = 2, recipe.halfZ = 3;
    recipe.x = 4, recipe.y = 5, recipe.z = 6;
    recipe.axisX = 1, recipe.angleRadians = 0.7854f;
    // With a null world the body is built but registered nowhere, and it is released with null in
    // the same way.
    BoxBody made = createBoxBody(recipe, nullptr);
    EXPECT_EQ(made.mass, 1.0f);
    EXPECT_EQ(made.collisionShape->getHalfExtentsWithMargin(), btVector3(1, 2, 3));
    const btTransform& t = made.body->getWorldTransform();
    EXPECT_EQ(t.getOrigin(), btVector3(4, 5, 6));
    // A turn about x puts the cosine on the diagonal, minus the sine in row 1 and plus the sine in
    // row 2. A wrong sign here would mean a turn the other way.
    EXPECT_NEAR(t.getBasis()[1][1], 0.707106, 1e-5);
    EXPECT_NEAR(t.getBasis()[1][2], -0.707108, 1e-5);
    EXPECT_NEAR(t.getBasis()[2][1], 0.707108, 1e-5);
    EXPECT_EQ(made.body->getLinearDamping(), 0);
    EXPECT_EQ(made.body->getFriction(), 0.5f);
    EXPECT_EQ(made.body->getRestitution(), 0);
    EXPECT_EQ(made.body->getLinearSleepingThreshold(), 0.8f);
    EXPECT_EQ(made.body->getAngularSleepingThreshold(), 1.0f);
    releaseBody(made.body, nullptr);
    delete made.collisionShape;
}

}  // namespace
}  // namespace quorvel::physics
