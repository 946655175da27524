// The player's eye: mouse turns, wheel zooms within its limits, R resets, and
// the matrices and frustum follow every update.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ScriptedBackend.h"
#include "render/Math.h"
#include "scene/Camera.h"
#include "scene/Direction.h"

namespace quorvel::scene {
namespace {

// A scripted backend stands in for the window, mouse and wheel, and the tests set it before each
// call to update. The camera reads its input through the globally installed backend, turns it into
// angles and a field of view, and from these rebuilds the view matrix, the projection and the
// frustum. Results are read back from the camera and, where update moves the mouse or clears the
// wheel, from the script.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        script.setWindowSize(1280, 720);
        // Half of 1280 by 720, so the first update sees no mouse movement.
        script.moveMouse(640, 360);
        platform::setBackend(&script);
    }
    // The global pointer refers to a member of this fixture and must be cleared before that member
    // is destroyed.
    void TearDown() override { platform::setBackend(nullptr); }

    // at takes the column first, so the three reads run along one row.
    Vec3 lookDirection() const {
        // Row 2 of the view matrix is the negated viewing direction.
        return {-camera.viewMatrix.at(0, 2), -camera.viewMatrix.at(1, 2), -camera.viewMatrix.at(2, 2)};
    }

    platform::ScriptedBackend script;
    Camera camera{Mat4(1), nullptr};  // it keeps a program but never draws
};

TEST_F(CameraTest, WithTheMouseAtTheCentreItLooksDownMinusZFromItsFixedPoint) {
    camera.update(0.016, kNoSteering, 0);
    // A second update shows that an unmoved mouse adds no drift.
    camera.update(0.016, kNoSteering, 0);
    EXPECT_FLOAT_EQ(camera.horizontalAngle(), 3.1415927f);
    EXPECT_FLOAT_EQ(camera.verticalAngle(), 0);
    const Vec3 look = lookDirection();
    EXPECT_NEAR(look.x, 0, 1e-6);
    EXPECT_NEAR(look.y, 0, 1e-6);
    EXPECT_NEAR(look.z, -1, 1e-6);
    // The view matrix maps the eye's own position to the origin.
    const Vec4 eye = camera.viewMatrix * Vec4(0, 0.2f, 1.2f, 1);
    EXPECT_NEAR(eye.x, 0, 1e-6);
    EXPECT_NEAR(eye.z, 0, 1e-6);
    // These are the terms of an OpenGL projection with its near plane at 0.1 and its far plane at
    // infinity: -1 and -2 * 0.1.
    EXPECT_EQ(camera.projectionMatrix.at(2, 2), -1.0f);
    EXPECT_EQ(camera.projectionMatrix.at(3, 2), -0.2f);
}

TEST_F(CameraTest, MovingTheMouseRightTurnsRightAndUpTiltsUpThenRecentresIt) {
    // 20 pixels right and 10 up from the centre at 0.005 radians a pixel: 0.1 off the horizontal
    // angle and 0.05 onto the vertical one. Window y grows downwards, so 350 is up.
    script.moveMouse(660, 350);
    camera.update(0.016, kNoSteering, 0);
    EXPECT_FLOAT_EQ(camera.horizontalAngle(), 3.1415927f - 0.1f);
    EXPECT_FLOAT_EQ(camera.verticalAngle(), 0.05f);
    const Vec3 look = lookDirection();
    EXPECT_GT(look.x, 0);
    EXPECT_GT(look.y, 0);
    int x, y;
    script.mousePosition(x, y);
    // Without re-centring, the next update would count the same offset again.
    EXPECT_EQ(x, 640);
    EXPECT_EQ(y, 360);
}

TEST_F(CameraTest, TheWheelZoomsFiveDegreesAStepBetweenFiveAndOneHundred) {
    // The angle is 25 - 5 * wheel, held between 5 and 100: 10 steps give -25 and so 5. The wheel
    // is a running total, so -14 after -30 gives 95 at once and steps beyond the limit are not
    // stored.
    const struct {
        int wheel;
        float fov;
    } cases[] = {{0, 25}, {1, 20}, {4, 5}, {10, 5}, {-15, 100}, {-30, 100}, {-14, 95}};
    for (const auto& c : cases) {
        script.setMouseWheel(c.wheel);
        camera.update(0.016, kNoSteering, 0);
        EXPECT_EQ(Camera::fieldOfView(), c.fov) << "wheel " << c.wheel;
        EXPECT_EQ(camera.frustum.angle, c.fov);
    }
}

TEST_F(CameraTest, ResetRestoresTheStartViewAndZoomAndIgnoresThisFramesMouse) {
    script.moveMouse(900, 100);
    script.setMouseWheel(3);
    camera.update(0.016, kNoSteering, 0);
    script.moveMouse(100, 700);
    camera.update(0.016, kResetCamera, 0);
    EXPECT_FLOAT_EQ(camera.horizontalAngle(), 3.1415927f);
    EXPECT_FLOAT_EQ(camera.verticalAngle(), 0);
    EXPECT_EQ(Camera::fieldOfView(), 25);
    // The count itself must return to 0, or the next update would zoom back to 25 - 5 * 3 = 10.
    EXPECT_EQ(script.mouseWheel(), 0);
    int x, y;
    script.mousePosition(x, y);
    EXPECT_EQ(x, 100) << "the mouse is not re-centred in the reset frame";
}

TEST_F(CameraTest, TheAspectRatioComesFromTheWindow) {
    script.setWindowSize(800, 600);
    script.moveMouse(400, 300);
    camera.update(0.016, kNoSteering, 0);
    const float aspect = 800.0f / 600.0f;
    EXPECT_FLOAT_EQ(camera.frustum.ratio, aspect);
    // The horizontal scale is the vertical one divided by the aspect ratio, which keeps shapes
    // undistorted.
    EXPECT_FLOAT_EQ(camera.projectionMatrix.at(0, 0) * aspect, camera.projectionMatrix.at(1, 1));
}

TEST_F(CameraTest, TheFrustumSeesWhatIsAheadAndNotWhatIsBehind) {
    camera.update(0.016, kNoSteering, 0);
    render::BoundingBox ahead, behind;
    // The eye is at z = 1.2 looking towards -z, so this box around the origin is ahead and the one
    // from z = 10 to 11 is behind.
    ahead.set(Vec3(-0.5f, -0.5f, -0.5f), 1, 1, 1);
    behind.set(Vec3(0, 0, 10), 1, 1, 1);
    EXPECT_NE(camera.frustum.boxInFrustum(ahead), render::Frustum::Outside);
    EXPECT_EQ(camera.frustum.boxInFrustum(behind), render::Frustum::Outside);
    const render::BoundingBox& own = camera.boundingBox();
    EXPECT_EQ(own.extentX + own.extentY + own.extentZ, 0) << "the camera's box is an empty point";
}

}  // namespace
}  // namespace quorvel::scene
