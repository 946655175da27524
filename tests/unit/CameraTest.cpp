// The player's eye: the frame's mouse turns it, the wheel zooms within its
// limits, R resets, and the matrices and frustum follow every look.
#include <gtest/gtest.h>

#include <cmath>

#include "render/Math.h"
#include "scene/Camera.h"
#include "scene/Direction.h"

namespace quorvel::scene {
namespace {

// Each test gets its own camera, but the field of view is read through the class, so a test that
// checks the zoom first passes a look with a known wheel value.
class CameraTest : public ::testing::Test {
protected:
    // The matrix accessor takes the column first and the row second.
    Vec3 lookDirection() const {
        // Row 2 of the view matrix is the negated viewing direction.
        return {-camera.viewMatrix.at(0, 2), -camera.viewMatrix.at(1, 2), -camera.viewMatrix.at(2, 2)};
    }
    PointerMoves look(int direction, CameraPointer pointer, int width = 1280, int height = 720) {
        return camera.look(direction, pointer, width, height);
    }

    // The centre holds only for the default 1280 by 720 window; another size needs its own pointer
    // position.
    static constexpr CameraPointer kCentre{640, 360, 0};
    Camera camera{Mat4(1), nullptr};  // it keeps a program but never draws
};

TEST_F(CameraTest, WithTheMouseAtTheCentreItLooksDownMinusZFromItsFixedPoint) {
    look(kNoSteering, kCentre);
    // The second look shows that a centred mouse adds no turn from frame to frame.
    look(kNoSteering, kCentre);
    EXPECT_FLOAT_EQ(camera.horizontalAngle(), 3.1415927f);
    EXPECT_FLOAT_EQ(camera.verticalAngle(), 0);
    const Vec3 forward = lookDirection();
    EXPECT_NEAR(forward.x, 0, 1e-6);
    EXPECT_NEAR(forward.y, 0, 1e-6);
    EXPECT_NEAR(forward.z, -1, 1e-6);
    const Vec4 eye = camera.viewMatrix * Vec4(0, 0.2f, 1.2f, 1);
    EXPECT_NEAR(eye.x, 0, 1e-6);
    EXPECT_NEAR(eye.z, 0, 1e-6);
    // With OpenGL's depth range, -1 and -0.2 belong to a perspective without a far limit whose
    // near plane is at 0.1, the second being minus twice that distance.
    EXPECT_EQ(camera.projectionMatrix.at(2, 2), -1.0f);
    EXPECT_EQ(camera.projectionMatrix.at(3, 2), -0.2f);
}

TEST_F(CameraTest, MovingTheMouseRightTurnsRightAndUpTiltsUpThenAsksForTheCentre) {
    // The pointer is 20 pixels right of the centre and 10 above it. At 0.005 radians a pixel that
    // is 0.1 and 0.05; turning right lowers the horizontal angle.
    const PointerMoves moves = look(kNoSteering, {660, 350, 0});
    EXPECT_FLOAT_EQ(camera.horizontalAngle(), 3.1415927f - 0.1f);
    EXPECT_FLOAT_EQ(camera.verticalAngle(), 0.05f);
    const Vec3 forward = lookDirection();
    EXPECT_GT(forward.x, 0);
    EXPECT_GT(forward.y, 0);
    EXPECT_TRUE(moves.toCentre);
    EXPECT_FALSE(moves.wheelToZero);
}

TEST_F(CameraTest, TheWheelZoomsFiveDegreesAStepBetweenFiveAndOneHundred) {
    const struct {
        int wheel;
        float fov;
    } cases[] = {{0, 25}, {1, 20}, {4, 5}, {10, 5}, {-15, 100}, {-30, 100}, {-14, 95}};
    // The wheel value is a total, not a step since the last look: the angle is 25 - 5 * wheel,
    // held to 5 to 100. So 4 gives 5, 10 would give -25 and stops at 5, and -15 gives 100 straight
    // after it.
    for (const auto& c : cases) {
        look(kNoSteering, {640, 360, c.wheel});
        EXPECT_EQ(Camera::fieldOfView(), c.fov) << "wheel " << c.wheel;
        EXPECT_EQ(camera.frustum.angle, c.fov);
    }
}

TEST_F(CameraTest, ResetRestoresTheStartViewAndZoomAndIgnoresThisFramesMouse) {
    look(kNoSteering, {900, 100, 3});
    // The wheel still reads 3, which would mean 10 degrees, yet the reset gives 25. The caller is
    // asked to zero the wheel, or the next ordinary look would zoom in again.
    const PointerMoves moves = look(kResetCamera, {100, 700, 3});
    EXPECT_FLOAT_EQ(camera.horizontalAngle(), 3.1415927f);
    EXPECT_FLOAT_EQ(camera.verticalAngle(), 0);
    EXPECT_EQ(Camera::fieldOfView(), 25);
    EXPECT_TRUE(moves.wheelToZero);
    EXPECT_FALSE(moves.toCentre) << "the mouse is not re-centred in the reset frame";
}

TEST_F(CameraTest, TheAspectRatioComesFromTheWindow) {
    look(kNoSteering, {400, 300, 0}, 800, 600);
    const float aspect = 800.0f / 600.0f;
    EXPECT_FLOAT_EQ(camera.frustum.ratio, aspect);
    // The horizontal scale is the vertical one divided by the aspect ratio, so multiplying it back
    // must give the vertical entry.
    EXPECT_FLOAT_EQ(camera.projectionMatrix.at(0, 0) * aspect, camera.projectionMatrix.at(1, 1));
}

TEST_F(CameraTest, AsASceneObjectOnItsOwnItHoldsItsViewAndZoom) {
    // Wheel 2 gives 25 - 10 = 15 degrees. The update that follows receives no pointer and must
    // leave both turn and zoom alone.
    look(kNoSteering, {700, 360, 2});
    const float turned = camera.horizontalAngle();
    camera.update(0.016, kNoSteering, 0);
    EXPECT_FLOAT_EQ(camera.horizontalAngle(), turned);
    EXPECT_EQ(Camera::fieldOfView(), 15);
}

TEST_F(CameraTest, TheFrustumSeesWhatIsAheadAndNotWhatIsBehind) {
    look(kNoSteering, kCentre);
    render::BoundingBox ahead, behind;
    // The eye stands at z = 1.2 looking towards minus z. This box spans -0.5 to 0.5 around the
    // origin, in front of it; the other starts at z = 10, behind it.
    ahead.set(Vec3(-0.5f, -0.5f, -0.5f), 1, 1, 1);
    behind.set(Vec3(0, 0, 10), 1, 1, 1);
    EXPECT_NE(camera.frustum.boxInFrustum(ahead), render::Frustum::Outside);
    EXPECT_EQ(camera.frustum.boxInFrustum(behind), render::Frustum::Outside);
    const render::BoundingBox& own = camera.boundingBox();
    EXPECT_EQ(own.extentX + own.extentY + own.extentZ, 0) << "the camera's box is an empty point";
}

}  // namespace
}  // namespace quorvel::scene
