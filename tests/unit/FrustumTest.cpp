// The view-frustum test the render pass culls with: plane construction, the
// positive/negative vertex choice and the box classification, on frustums
// whose planes are exact in single precision.
#include <gtest/gtest.h>

#include <cmath>

#include "render/Frustum.h"

namespace quorvel::render {
namespace {

// Eye at the origin looking down -z, 90 degrees, square, near 1, far 100:
// the near plane is exactly z = -1 and the side planes are the 45-degree
// planes through the origin.
Frustum squareFrustum() {
    Frustum f;
    f.setInternals(90, 1, 1, 100);
    f.setFromCamera(Vec3(0, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0));
    return f;
}

BoundingBox box(Vec3 corner, float x, float y, float z) {
    BoundingBox b;
    b.set(corner, x, y, z);
    return b;
}

const char* name(Frustum::Result r) {
    switch (r) {
        case Frustum::Outside: return "Outside";
        case Frustum::Intersect: return "Intersect";
        case Frustum::Inside: return "Inside";
    }
    return "?";
}

TEST(FrustumTest, ClassifiesBoxesAgainstTheSixPlanes) {
    struct Case {
        const char* what;
        BoundingBox box;
        Frustum::Result expected;
    };
    const Case cases[] = {
        {"well inside", box({-1, -1, -6}, 2, 2, 2), Frustum::Inside},
        {"positive vertex exactly on the near plane, rest in front of it",
         box({-0.1f, -0.1f, -1}, 0.2f, 0.2f, 1), Frustum::Intersect},
        {"between eye and near plane, within the side planes", box({-0.01f, -0.01f, -0.9f}, 0.02f, 0.02f, 0.4f),
         Frustum::Outside},
        {"straddles the left plane only", box({-10.5f, -1, -11}, 1, 2, 2), Frustum::Intersect},
        {"straddles the far plane only", box({-1, -1, -101}, 2, 2, 2), Frustum::Intersect},
        {"beyond the far plane", box({-1, -1, -150}, 2, 2, 2), Frustum::Outside},
        {"wholly left of the view", box({-50, -1, -11}, 2, 2, 2), Frustum::Outside},
        {"behind the eye", box({-1, -1, 5}, 2, 2, 2), Frustum::Outside},
        {"encloses the whole near rectangle", box({-5, -5, -5}, 10, 10, 10), Frustum::Intersect},
        {"point inside", box({0.5f, -0.5f, -5}, 0, 0, 0), Frustum::Inside},
        {"point just outside the top plane", box({0, 5.01f, -5}, 0, 0, 0), Frustum::Outside},
        {"point behind the near plane", box({0, 0, -0.5f}, 0, 0, 0), Frustum::Outside},
    };
    const Frustum frustum = squareFrustum();
    for (const Case& c : cases) {
        EXPECT_STREQ(name(frustum.boxInFrustum(c.box)), name(c.expected)) << c.what;
    }
}

TEST(FrustumTest, GameCameraSeesTheOriginAndNotWhatIsBehindIt) {
    const Vec3 eye(0, 0.2f, 1.2f);
    auto classify = [&](float fovDegrees, const BoundingBox& b) {
        Frustum f;
        f.setInternals(fovDegrees, 800.0f / 600.0f, 0.1f, 200000000.0f);
        f.setFromCamera(eye, eye + Vec3(0, 0, -1), Vec3(0, 1, 0));
        return f.boxInFrustum(b);
    };
    const BoundingBox unitAroundOrigin = box({-0.5f, -0.5f, -0.5f}, 1, 1, 1);
    // At 25 degrees the view is 0.53 units tall at the origin: the box pokes out.
    EXPECT_STREQ(name(classify(25, unitAroundOrigin)), "Intersect");
    // At 100 degrees it fits entirely.
    EXPECT_STREQ(name(classify(100, unitAroundOrigin)), "Inside");
    EXPECT_STREQ(name(classify(25, box({-0.5f, -0.5f, 10}, 1, 1, 1))), "Outside");
    EXPECT_STREQ(name(classify(100, box({-0.5f, -0.5f, 10}, 1, 1, 1))), "Outside");
}

TEST(FrustumTest, InternalsFollowFieldOfViewAndAspect) {
    Frustum f;
    f.setInternals(90, 2, 1, 100);
    EXPECT_FLOAT_EQ(f.tangent, 1);
    EXPECT_FLOAT_EQ(f.nearHeight, 1);
    EXPECT_FLOAT_EQ(f.nearWidth, 2);
    EXPECT_FLOAT_EQ(f.farHeight, 100);
    EXPECT_FLOAT_EQ(f.farWidth, 200);
    f.setInternals(25, 1, 0.1f, 10);
    EXPECT_FLOAT_EQ(f.tangent, static_cast<float>(std::tan(12.5 * 3.14159265358979323846 / 180.0)));
}

TEST(FrustumTest, CornersAndInwardNormalsForATurnedCamera) {
    // Eye at (5, 5, 5) looking along +x; up +y.
    Frustum f;
    f.setInternals(90, 2, 1, 100);
    f.setFromCamera(Vec3(5, 5, 5), Vec3(6, 5, 5), Vec3(0, 1, 0));
    // Looking along +x with up +y puts "right" at +z.
    EXPECT_FLOAT_EQ(f.ntl.x, 6);
    EXPECT_FLOAT_EQ(f.ntl.y, 6);
    EXPECT_FLOAT_EQ(f.ntl.z, 3);
    EXPECT_FLOAT_EQ(f.fbr.x, 105);
    EXPECT_FLOAT_EQ(f.fbr.y, -95);
    EXPECT_FLOAT_EQ(f.fbr.z, 205);
    // A point on the view axis between near and far is inside every plane.
    const Vec3 onAxis(50, 5, 5);
    for (int p = 0; p < Frustum::PlaneCount; ++p) {
        EXPECT_GT(f.planes[p].distance(onAxis), 0) << "plane " << p;
        EXPECT_NEAR(length(f.planes[p].normal), 1, 1e-6) << "plane " << p;
    }
    // The near plane's point is the second corner it was built from.
    EXPECT_FLOAT_EQ(f.planes[Frustum::Near].point.z, f.ntr.z);
}

TEST(FrustumTest, DegenerateInputsStayFinite) {
    Plane collinear;
    collinear.setFromPoints(Vec3(0, 0, 0), Vec3(1, 1, 1), Vec3(2, 2, 2));
    EXPECT_EQ(collinear.normal.x, 0);
    EXPECT_EQ(collinear.normal.y, 0);
    EXPECT_EQ(collinear.normal.z, 0);
    EXPECT_EQ(collinear.distance(Vec3(7, 8, 9)), 0);

    Frustum f;
    f.setInternals(45, 1, 1, 10);
    f.setFromCamera(Vec3(1, 2, 3), Vec3(1, 2, 3), Vec3(0, 1, 0));  // look-at on the eye
    for (const Vec3& c : {f.ntl, f.ntr, f.nbl, f.nbr, f.ftl, f.ftr, f.fbl, f.fbr}) {
        EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z));
    }
}

TEST(BoundingBoxTest, PicksCornersAlongAndAgainstANormal) {
    const BoundingBox b = box({1, 2, 3}, 10, 20, 30);
    struct Case {
        Vec3 normal;
        Vec3 positive;
        Vec3 negative;
    };
    const Case cases[] = {
        {{1, 1, 1}, {11, 22, 33}, {1, 2, 3}},
        {{-1, -1, -1}, {1, 2, 3}, {11, 22, 33}},
        {{1, -0.5f, 0}, {11, 2, 3}, {1, 22, 3}},  // a zero component keeps the corner in both
        {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        const Vec3 p = b.positiveVertex(c.normal);
        const Vec3 n = b.negativeVertex(c.normal);
        EXPECT_EQ(p.x, c.positive.x);
        EXPECT_EQ(p.y, c.positive.y);
        EXPECT_EQ(p.z, c.positive.z);
        EXPECT_EQ(n.x, c.negative.x);
        EXPECT_EQ(n.y, c.negative.y);
        EXPECT_EQ(n.z, c.negative.z);
    }
}

TEST(BoundingBoxTest, NegativeSizesAreTurnedAround) {
    const BoundingBox b = box({5, 5, 5}, -2, 3, -0.5f);
    EXPECT_EQ(b.corner.x, 3);
    EXPECT_EQ(b.extentX, 2);
    EXPECT_EQ(b.corner.y, 5);
    EXPECT_EQ(b.extentY, 3);
    EXPECT_EQ(b.corner.z, 4.5f);
    EXPECT_EQ(b.extentZ, 0.5f);
}

}  // namespace
}  // namespace quorvel::render
