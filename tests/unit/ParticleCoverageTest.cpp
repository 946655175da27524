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

// Triangles whose centres are beyond doubt become one point per covered
// pixel: at the pixel's centre, at the nearest covering depth, once per
// pixel however many cover it, and only on the viewport; anything in doubt
// stays a triangle, in order.
TEST(SplitIntoPixels, SettledTrianglesBecomeTheirPixelsAtTheNearestDepth) {
    const PixelTriangle one{{10.2f, 11.0f, 10.2f}, {10.2f, 10.2f, 11.0f}};          // covers (10.5, 10.5)
    const PixelTriangle two{{20.1f, 22.0f, 20.1f}, {30.1f, 30.1f, 32.0f}};          // (20.5, 30.5) (21.5, 30.5) (20.5, 31.5)
    const PixelTriangle edgeOnCentre{{40.5f, 42, 40.5f}, {40, 40, 42}};            // its edge x = 40.5 meets centres
    const PixelTriangle offViewport{{-1.9f, -1.0f, -1.9f}, {10.2f, 10.2f, 11.1f}};  // covers (-1.5, 10.5) only
    const PixelTriangle justLeft{{-0.9f, -0.1f, -0.9f}, {10.2f, 10.2f, 11.1f}};     // covers (-0.5, 10.5) only
    const PixelTriangle justBelow{{10.2f, 11.1f, 10.2f}, {-0.9f, -0.9f, -0.1f}};    // covers (10.5, -0.5) only
    const PixelTriangle between{{10.6f, 11.4f, 10.6f}, {10.6f, 10.6f, 11.4f}};

    std::vector<float> corners = cornersOf({one, edgeOnCentre, between, two, offViewport, justLeft, justBelow});
    // The first triangle again, nearer: its pixel comes once, at this depth.
    const std::vector<float> nearer = cornersOf({one}, -0.5f);
    corners.insert(corners.end(), nearer.begin(), nearer.end());
    std::vector<float> pixels;
    const ParticleSplit split = splitIntoPixels(corners, pixels, Mat4(), Mat4(), Mat4(), kViewport);
    EXPECT_EQ(split.dropped, 1u);
    EXPECT_EQ(split.asPixels, 6u);
    EXPECT_EQ(corners, cornersOf({edgeOnCentre}));

    // Pixel (x, y) of the 100 x 100 viewport has its centre at ((x + 0.5) / 50 - 1, (y + 0.5) / 50 - 1).
    const auto centre = [](float pixel) { return (pixel + 0.5f) / 50 - 1; };
    const std::vector<float> expected = {centre(10), centre(10), -0.5f, centre(20), centre(30), 0,
                                         centre(21), centre(30), 0,     centre(20), centre(31), 0};
    ASSERT_EQ(pixels.size(), expected.size());
    for (size_t i = 0; i < pixels.size(); ++i) EXPECT_NEAR(pixels[i], expected[i], 1e-6f) << "float " << i;

    // Beyond the far plane a triangle is not settled here.
    corners = cornersOf({one}, 1.5f);
    EXPECT_EQ(splitIntoPixels(corners, pixels, Mat4(), Mat4(), Mat4(), kViewport).asPixels, 0u);
    EXPECT_EQ(corners.size(), 9u);
    EXPECT_TRUE(pixels.empty());
}

// A sloping triangle's depth is the plane's at the pixel centre.
TEST(SplitIntoPixels, DepthIsInterpolatedAtThePixelCentre) {
    std::vector<float> corners = {0.2f / 50 - 1, 0.2f / 50 - 1, -0.4f,  //
                                  4.1f / 50 - 1, 0.2f / 50 - 1, 0.4f,   //
                                  0.2f / 50 - 1, 4.1f / 50 - 1, -0.4f};
    std::vector<float> pixels;
    ASSERT_EQ(splitIntoPixels(corners, pixels, Mat4(), Mat4(), Mat4(), kViewport).asPixels, 1u);
    ASSERT_EQ(pixels.size(), 10u * 3) << "the ten centres under the long edge";
    for (size_t i = 0; i < pixels.size(); i += 3) {
        const float x = (pixels[i] + 1) * 50;  // window x of the centre
        EXPECT_NEAR(pixels[i + 2], -0.4f + 0.8f * (x - 0.2f) / 3.9f, 1e-5f) << "at window x " << x;
    }
}

}  // namespace
}  // namespace quorvel::effects
