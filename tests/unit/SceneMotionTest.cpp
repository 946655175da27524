// How the scenery moves: the Earth's turn and approach, and the lens flare
// sliding with the camera.
#include <gtest/gtest.h>

#include "scene/FlareShift.h"
#include "scene/EarthApproach.h"

namespace quorvel::scene {
namespace {

TEST(EarthApproach, AdvancesFallSpeedOverThirtyUnitsPerSecondStraightAtTheViewer) {
    const struct {
        float speed;
        double seconds, progress;
    } cases[] = {{1, 30, 1}, {300, 1, 10}, {30, 0.5, 0.5}};
    for (const auto& c : cases) {
        Mat4 m = translate(Mat4(), Vec3(0, 0, -300));
        double progress = 0;
        const int steps = 100;
        for (int i = 0; i < steps; ++i) progress += approachEarth(m, c.seconds / steps, c.speed);
        EXPECT_NEAR(progress, c.progress, 1e-4) << "speed " << c.speed;
        EXPECT_NEAR(m.m[14], -300 + c.progress, 1e-3) << "the turn is about z, so only z moves";
        EXPECT_NEAR(m.m[12], 0, 1e-4);
        EXPECT_NEAR(m.m[13], 0, 1e-4);
    }
}

TEST(EarthApproach, TurnsOneDegreePerSecondClockwiseSeenFromTheViewer) {
    Mat4 m;
    approachEarth(m, 90, 0);
    // After 90 s the x axis points down: clockwise seen from +z.
    EXPECT_NEAR(m.at(0, 0), 0, 1e-5);
    EXPECT_NEAR(m.at(0, 1), -1, 1e-5);
}

TEST(EarthApproach, TheGroundIsNearFromProgress262) {
    EXPECT_FALSE(isNearGroundAt(261.9));
    EXPECT_TRUE(isNearGroundAt(262));
}

TEST(FlareShift, RestsAtTheStartViewAndSlidesByItsParallax) {
    FlareShift shift;
    shift.baseMatrix = translate(scale(rotate(Mat4(), 90, Vec3(1, 0, 0)), Vec3(0.005f, 0.005f, 0.005f)),
                                 Vec3(-40, -50, -70));
    shift.parallax = 5000;
    shift.setHorizontalAngle(3.1415927f);
    shift.setVerticalAngle(0);
    const Mat4 rest = shift.shiftedMatrix(kGlowShiftFactor);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(rest.m[i], shift.baseMatrix.m[i]);

    shift.setHorizontalAngle(3.1415927f + 0.1f);
    EXPECT_NEAR(shift.horizontalShift, 500, 0.01);
    const Mat4 turned = shift.shiftedMatrix(kGlowShiftFactor);
    // -15 local units before the 0.005 scale: -0.075 along the rotated x.
    EXPECT_NEAR(turned.m[12] - rest.m[12], -0.075f, 1e-4);

    shift.setVerticalAngle(0.1f);
    EXPECT_NEAR(shift.verticalShift, 500, 0.01);
    const Mat4 tilted = shift.shiftedMatrix(kGlowShiftFactor);
    // Local z turned by 90 degrees about x becomes the vertical on screen.
    EXPECT_NEAR(tilted.m[13] - rest.m[13], 0.075f, 1e-4);
}

TEST(FlareShift, TheStreaksMoveByTheirWholeShiftAndParallaxZeroNeverMoves) {
    FlareShift streaks;
    streaks.parallax = 2;
    streaks.setHorizontalAngle(3.1415927f + 1);
    EXPECT_NEAR(streaks.shiftedMatrix(kStreakShiftFactor).m[12], -2, 1e-5);

    FlareShift still;
    still.setHorizontalAngle(10);
    still.setVerticalAngle(-3);
    EXPECT_EQ(still.shiftedMatrix(kGlowShiftFactor).m[12], 0);
    EXPECT_EQ(still.shiftedMatrix(kStreakShiftFactor).m[14], 0);
}

}  // namespace
}  // namespace quorvel::scene
