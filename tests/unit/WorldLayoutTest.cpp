// Where setup puts the gauge, the screens, the astronaut, the sky box and the
// Earth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/draw/GaugeLayout.h"
#include "app/world/WorldLayout.h"

namespace quorvel::app {
namespace {

// With w at 1 the matrix moves p as a point; with w at 0 the translation drops out and p is turned
// and scaled as a direction. The result is not divided by its w, which holds for matrices without
// perspective.
Vec3 apply(const Mat4& m, const Vec3& p, float w = 1) {
    const Vec4 r = m * Vec4(p.x, p.y, p.z, w);
    return {r.x, r.y, r.z};
}

TEST(WorldLayout, TheGaugeMovesRightWithTheKnownWidthsAndFallsBackToSixty) {
    const struct {
        int width;
        float x;
    } cases[] = {{800, 54}, {1024, 59}, {1280, 75}, {1920, 85}, {1600, 60}, {1366, 60}, {0, 60}};
    // 1600, 1366 and 0 have no offset of their own and take 60; the values are whole numbers, so
    // they compare exactly as floats.
    for (const auto& c : cases) EXPECT_EQ(gaugeOffsetX(c.width), c.x) << c.width;
    // 54 units before the 0.005 scale: 0.27 world units right of centre.
    EXPECT_NEAR(gaugeMatrix(800).m[12], 0.27f, 1e-6);
    // Elements 12, 13 and 14 of a matrix hold its translation, so this is the gauge's height,
    // below the centre.
    EXPECT_NEAR(gaugeMatrix(800).m[13], -0.125f, 1e-6);
}

TEST(WorldLayout, ScreenQuadsTurnTheirFrontTowardsTheViewer) {
    const Mat4 home = screenQuadMatrix({0.02f, 0.001f, 0.0001f}, {0, 20, 0});
    const Vec3 front = apply(home, {0, 1, 0}, 0);
    EXPECT_NEAR(front.x, 0, 1e-7);
    EXPECT_NEAR(front.y, 0, 1e-7);
    EXPECT_GT(front.z, 0) << "the quad's +y front faces +z, towards the camera";
    const Vec3 centre = apply(home, {0, 0, 0});
    // The offset is scaled too but not turned with the quad: 20 times the y scale of 0.001 gives
    // 0.02.
    EXPECT_NEAR(centre.y, 0.02f, 1e-6);
}

TEST(WorldLayout, SkyboxFacesCloseACubeOfEdgeTwoHundredThousandFacingInwards) {
    const struct {
        int face;
        Vec3 centre;
    } cases[] = {{1, {0, 100000, 0}}, {2, {0, -100000, 0}}, {3, {100000, 0, 0}},
                 {4, {-100000, 0, 0}}, {5, {0, 0, 100000}}, {6, {0, 0, -100000}}};
    for (const auto& c : cases) {
        const Mat4 m = skyboxFaceMatrix(c.face);
        const Vec3 centre = apply(m, {0, 0, 0});
        // Floats near 100000 lie about 0.008 apart, so this tolerance allows a single step of
        // rounding.
        EXPECT_NEAR(centre.x, c.centre.x, 1e-2) << c.face;
        EXPECT_NEAR(centre.y, c.centre.y, 1e-2) << c.face;
        EXPECT_NEAR(centre.z, c.centre.z, 1e-2) << c.face;
        // The quad's front (+y) points back at the origin.
        const Vec3 front = apply(m, {0, 1, 0}, 0);
        // A negative dot product means the front points against the direction from the origin to
        // the face.
        EXPECT_LT(dot(front, centre), 0) << "face " << c.face << " looks inwards";
        // Corners reach the cube's edges: the 20-unit quad becomes 200000 wide.
        const Vec3 corner = apply(m, {10, 0, 10});
        EXPECT_NEAR(std::max({std::fabs(corner.x), std::fabs(corner.y), std::fabs(corner.z)}), 100000, 1e-1);
    }
    const Mat4 bottom = skyboxFaceMatrix(2);
    // The quad's half edge of 10 times 10000 gives 100000, the distance of each face from the
    // origin.
    EXPECT_EQ(bottom.m[0], 10000);
    EXPECT_EQ(bottom.m[13], -100000);
}

TEST(WorldLayout, TheAstronautStartsSmallAtTheOriginAndTheEarthThreeHundredAhead) {
    const Mat4 astronaut = astronautStartMatrix();
    EXPECT_EQ(astronaut.m[12], 0);
    // A unit direction comes out as long as the scale along x, whatever the translation.
    EXPECT_NEAR(length(apply(astronaut, {1, 0, 0}, 0)), 0.002f, 1e-7);
    const Mat4 earth = earthStartMatrix();
    EXPECT_EQ(earth.m[14], -300);
    // The x axis is neither scaled nor turned.
    EXPECT_EQ(earth.m[0], 1);
}

}  // namespace
}  // namespace quorvel::app
