// Leaving out the particle triangles that cannot colour a pixel: only those
// with no pixel centre inside or within the safety margin go, the rest stay
// in their order, and anything the test cannot judge stays.
#include <gtest/gtest.h>

#include <vector>

#include "effects/ParticleCoverage.h"

namespace quorvel::effects {
namespace {

// A 100 x 100 viewport seen through identity matrices: window pixel (x, y)
// is at (x / 50 - 1, y / 50 - 1) in particle space.
constexpr Viewport kViewport{0, 0, 100, 100};

struct PixelTriangle {
    float x[3], y[3];
};

std::vector<float> cornersOf(const std::vector<PixelTriangle>& triangles, float z = 0) {
    std::vector<float> corners;
    for (const PixelTriangle& t : triangles)
        for (int k = 0; k < 3; ++k) {
            corners.push_back(t.x[k] / 50 - 1);
            corners.push_back(t.y[k] / 50 - 1);
            corners.push_back(z);
        }
    return corners;
}

TEST(KeepCoveringTriangles, DropsOnlyTrianglesClearOfEveryPixelCentre) {
    const struct {
        const char* what;
        PixelTriangle triangle;
        bool kept;
    } cases[] = {
        {"around the centre (10.5, 10.5)", {{10, 11.2f, 10}, {10, 10, 11.2f}}, true},
        {"small, between centres", {{10.6f, 11.4f, 10.6f}, {10.6f, 10.6f, 11.4f}}, false},
        {"small, wound the other way", {{10.6f, 10.6f, 11.4f}, {10.6f, 11.4f, 10.6f}}, false},
        {"edge a hair short of a centre", {{10.501f, 11.4f, 10.501f}, {10, 10, 11}}, true},
        {"edge clearly short of a centre", {{10.6f, 11.4f, 10.6f}, {10, 10, 11}}, false},
        {"a corner on a centre", {{20.5f, 21.3f, 20.5f}, {20.5f, 20.5f, 20.9f}}, true},
        {"long and thin across centres", {{0.2f, 30.2f, 30.2f}, {5.45f, 5.45f, 5.55f}}, true},
        {"long and thin between rows", {{0.2f, 30.2f, 30.2f}, {5.7f, 5.7f, 5.8f}}, false},
        {"degenerate, all corners in a row", {{10.6f, 11.0f, 11.4f}, {10.6f, 10.6f, 10.6f}}, true},
    };
    for (const auto& c : cases) {
        std::vector<float> corners = cornersOf({c.triangle});
        const size_t dropped = keepCoveringTriangles(corners, Mat4(), Mat4(), Mat4(), kViewport);
        EXPECT_EQ(dropped, c.kept ? 0u : 1u) << c.what;
        EXPECT_EQ(corners.size(), c.kept ? 9u : 0u) << c.what;
    }
}

TEST(KeepCoveringTriangles, KeepsTheRestInOrderOnTheViewportsPixels) {
    const PixelTriangle covering1{{10, 11.2f, 10}, {10, 10, 11.2f}};
    const PixelTriangle between{{10.6f, 11.4f, 10.6f}, {10.6f, 10.6f, 11.4f}};
    const PixelTriangle covering2{{40, 42, 40}, {40, 40, 42}};
    std::vector<float> corners = cornersOf({between, covering1, between, covering2, between});
    const std::vector<float> expected = cornersOf({covering1, covering2});
    EXPECT_EQ(keepCoveringTriangles(corners, Mat4(), Mat4(), Mat4(), kViewport), 3u);
    EXPECT_EQ(corners, expected);

    // On a viewport twice the size the small triangle spans 21.2 .. 22.8 and
    // holds the centre (21.5, 21.5).
    std::vector<float> larger = cornersOf({between});
    EXPECT_EQ(keepCoveringTriangles(larger, Mat4(), Mat4(), Mat4(), Viewport{0, 0, 200, 200}), 0u);
}

// The model, view and projection place the corners: a scale of 1/10 shrinks
// a covering triangle below a pixel, between centres; a projection that
// puts the corners behind the eye (w <= 0) keeps the triangle whatever its
// size.
TEST(KeepCoveringTriangles, PlacesCornersThroughTheMatricesAndKeepsWhatIsBehindTheEye) {
    const PixelTriangle covering{{50.6f, 56, 50.6f}, {50.6f, 50.6f, 56}};
    std::vector<float> corners = cornersOf({covering});
    EXPECT_EQ(keepCoveringTriangles(corners, Mat4(), Mat4(), Mat4(), kViewport), 0u);

    corners = cornersOf({covering});
    EXPECT_EQ(keepCoveringTriangles(corners, scale(Mat4(), Vec3(0.1f, 0.1f, 0.1f)), Mat4(), Mat4(), kViewport), 1u)
        << "about 50.06 .. 50.6 pixels: the centre (50.5, 50.5) lies beyond the long edge";

    Mat4 behind;
    behind.at(3, 3) = -1;  // w = -1 for every corner
    corners = cornersOf({PixelTriangle{{10.6f, 11.4f, 10.6f}, {10.6f, 10.6f, 11.4f}}});
    EXPECT_EQ(keepCoveringTriangles(corners, Mat4(), Mat4(), behind, kViewport), 0u);
}

}  // namespace
}  // namespace quorvel::effects
