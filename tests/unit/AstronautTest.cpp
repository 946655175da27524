// The astronaut's body and drawn matrix as each update leaves them, its box
// in the world, and the animation clock, without GL: the model import fails
// in an empty working directory and the astronaut carries no geometry.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "animation/AnimationClock.h"
#include "scene/Astronaut.h"
#include "physics/BoxBody.h"
#include "physics/PhysicsWorld.h"
#include "render/ModelChecks.h"
#include "scene/Direction.h"
#include "support/Fixtures.h"

namespace quorvel::scene {
namespace {

// Each test gets a fresh world, body and astronaut, but the steering offsets, the bounds and the
// animation clock are static members of Astronaut and outlive a test. SetUp resets the offsets and
// bounds; a test that depends on the clock must reset that itself.
class AstronautTest : public ::testing::Test {
protected:
    void SetUp() override {
        Astronaut::lateralOffset = Astronaut::verticalOffset = Astronaut::diveDepth = 0;
        physics::createPhysicsWorld(physics);
        // SetUp expects the complete failure text for every test, so the record of failures
        // already reported is cleared before the astronaut is built.
        render::forgetReportedModelFailures();
        ::testing::internal::CaptureStderr();
        astronaut = std::make_unique<Astronaut>(Mat4(), nullptr);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "Failed to open Astronaut.dea\nModels/AstronautTextureBones.dae: the file does not exist\n");
        // No model was imported to supply bounds, so they are set by hand, in model units.
        Astronaut::bounds.boundsMin = Vec3(-100, -200, -50);
        Astronaut::bounds.boundsMax = Vec3(100, 300, 50);
        astronaut->createRigidBody(0, 0, 0, physics.dynamicsWorld);
    }
    void TearDown() override {
        // The body leaves the world while that world still exists, so this has to come before
        // destroyPhysicsWorld.
        physics::releaseBody(astronaut->body, physics.dynamicsWorld);
        physics::destroyPhysicsWorld(physics);
    }
    // A reference into the body's own transform: it shows the latest step or update and must not
    // be kept past the body's release.
    const btVector3& origin() const { return astronaut->body->getWorldTransform().getOrigin(); }

    testing::ScratchDirectory dir;
    // Declared after dir because it is built from dir.path(); destruction runs in reverse, so this
    // scope ends before the scratch directory goes.
    testing::WorkingDirectoryScope inEmptyDirectory{dir.path()};
    physics::PhysicsWorld physics;
    std::unique_ptr<Astronaut> astronaut;
};

TEST_F(AstronautTest, StartsUnturnedAtTheLowestSpinWithTheGivenMatrix) {
    EXPECT_EQ(astronaut->spinLevel, 10);
    EXPECT_EQ(astronaut->turnAngle, 0);
    EXPECT_EQ(astronaut->textureUnit, 0);
    EXPECT_EQ(astronaut->animator, nullptr);
    EXPECT_EQ(astronaut->rigidBody(), astronaut->body);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(astronaut->modelMatrix.m[i], Mat4().m[i]) << "kept until the first update";
}

TEST_F(AstronautTest, UpdatePutsTheBodyWhereSteeringSaysWhateverTheStepDid) {
    Astronaut::lateralOffset = 12, Astronaut::verticalOffset = -7, Astronaut::diveDepth = 40;
    for (int pass = 0; pass < 10; ++pass) physics::stepPhysics(physics, 1.0 / 60);
    EXPECT_LT(origin().y(), 0) << "gravity moved the body between updates";

    // One pass of 0.01 s moves the lateral offset from 12 to 13. The body takes its place from the
    // three offsets, with the dive negated for z, which discards what gravity did.
    astronaut->update(0.01, kSteerRight, 1);
    EXPECT_EQ(origin(), btVector3(13, -7, -40));
    EXPECT_FLOAT_EQ(Astronaut::lateralOffset, 13);
    EXPECT_FLOAT_EQ(Astronaut::diveDepth, 40) << "side steering leaves the dive";
    const Vec4 drawn = astronaut->modelMatrix.column(3);
    // The drawing is scaled by 0.002: 13, -7 and -40 become 0.026, -0.014 and -0.08.
    EXPECT_NEAR(drawn.x, 0.026, 1e-6);
    EXPECT_NEAR(drawn.y, -0.014, 1e-6);
    EXPECT_NEAR(drawn.z, -0.08, 1e-6);
    EXPECT_EQ(drawn.w, 1);
}

TEST_F(AstronautTest, UpdateSpinsTheBodyAboutXAndTurnsTheDrawing) {
    astronaut->update(0.1, kNoSteering, 1);
    // Spin level 10 plus fall speed 1, times 0.1 s, is 1.1 degrees; the angular velocity below is
    // that angle in radians.
    EXPECT_FLOAT_EQ(astronaut->turnAngle, 1.1f);
    EXPECT_NEAR(astronaut->body->getAngularVelocity().x(), 0.0191986, 1e-6);
    EXPECT_EQ(astronaut->body->getAngularVelocity().y(), 0);
    EXPECT_EQ(astronaut->body->getAngularVelocity().z(), 0);
    // Turned 1.1 degrees about its own up axis after the 65 degree tilt.
    EXPECT_NEAR(astronaut->modelMatrix.column(0).x, 0.002 * std::cos(1.1 * 0.017453292), 1e-9);

    // Past 360 the angle restarts from zero before the new step is added, so the result is 2 and
    // not the 2.5 that subtracting 360 would leave.
    astronaut->turnAngle = 360.5f;
    astronaut->spinLevel = 19;  // with fall speed 1: 2 degrees in 0.1 s
    astronaut->update(0.1, kNoSteering, 1);
    EXPECT_FLOAT_EQ(astronaut->turnAngle, 2);
}

TEST_F(AstronautTest, KeysHeldThroughUpdatesStopAtTheirLimits) {
    for (int pass = 0; pass < 100; ++pass) astronaut->update(0.03, kSteerLeft, 1);
    EXPECT_EQ(origin().x(), -168);
    // The same key raises spin and dive, and the passes outlast both climbs: spin goes from 10 to
    // 500 and the dive from 0 to 300.
    for (int pass = 0; pass < 600; ++pass) astronaut->update(0.01, kFaster, 1);
    EXPECT_EQ(astronaut->spinLevel, 500);
    EXPECT_FLOAT_EQ(Astronaut::diveDepth, 300);
    EXPECT_FLOAT_EQ(origin().z(), -300);
}

TEST_F(AstronautTest, WorldBoxSitsAtTheBodyWithTheModelsSizeAtRenderScale) {
    Astronaut::lateralOffset = 50, Astronaut::verticalOffset = 20, Astronaut::diveDepth = 10;
    // With a frame time of 0 the held key moves nothing, so the update only carries the offsets to
    // the body.
    astronaut->update(0, kSteerLeft, 1);
    // Changed after the update because the box reads the bounds when asked. Times 0.002, -100, 300
    // and 50 give -0.2, 0.6 and 0.1; the corner keeps the body's unscaled position, except that x
    // moves back by 0.2 so the extent can be positive.
    Astronaut::bounds.boundsMax = Vec3(-100, 300, 50);
    const render::BoundingBox box = astronaut->worldBoundingBox();
    EXPECT_NEAR(box.corner.x, 50 - 0.2f, 1e-5);  // a negative extent is turned around
    EXPECT_FLOAT_EQ(box.corner.y, 20);
    EXPECT_FLOAT_EQ(box.corner.z, -10);
    EXPECT_NEAR(box.extentX, 0.2f, 1e-6);
    EXPECT_NEAR(box.extentY, 0.6f, 1e-6);
    EXPECT_NEAR(box.extentZ, 0.1f, 1e-6);
}

TEST(AnimationClock, CountsWholeMillisecondsOfThePlayHandedToIt) {
    animation::AnimationClock clock;
    EXPECT_EQ(clock.elapsedMs(), 0);
    clock.advance(0.0015);
    EXPECT_EQ(clock.elapsedMs(), 1) << "parts of a millisecond wait for the rest";
    clock.advance(0.0005);
    EXPECT_EQ(clock.elapsedMs(), 2);
    clock.advance(-5);
    EXPECT_EQ(clock.elapsedMs(), 2) << "play never runs backwards";
    // Exact arithmetic would give 2 + 30000 = 30002. 1/60 has no exact binary form, and an
    // unfinished millisecond is not counted, hence one less.
    for (int frame = 0; frame < 1800; ++frame) clock.advance(1.0 / 60);
    EXPECT_EQ(clock.elapsedMs(), 30001) << "half a minute of 60 Hz frames, summed without drift";
}

// Only the update moves the pose's time, by the pass's dt; a draw, or a pass
// that halts play and so does not update the astronaut, leaves it.
TEST_F(AstronautTest, EachUpdateMovesTheAnimationOnByItsFrameTime) {
    // Updates in earlier tests may have moved these statics. The frame times 0.25 and 0.125 are
    // exact in binary, so the counts can be compared exactly.
    Astronaut::animationClock = animation::AnimationClock();
    Astronaut::animationClockMs = 0;
    astronaut->update(0.25, kNoSteering, 1);
    EXPECT_EQ(Astronaut::animationClockMs, 250);
    astronaut->update(0.125, kNoSteering, 1);
    EXPECT_EQ(Astronaut::animationClockMs, 375);
    astronaut->draw();  // no model: nothing is drawn, and nothing moves
    EXPECT_EQ(Astronaut::animationClockMs, 375);
}

}  // namespace
}  // namespace quorvel::scene
