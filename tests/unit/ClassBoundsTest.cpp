// The class-wide culling extremes: how the import widens them and the box a
// scene class hands out from them.
#include <gtest/gtest.h>

#include <assimp/mesh.h>

#include "render/ClassBounds.h"

namespace quorvel::render {
namespace {

// The tests follow the two stages of the bounds: widenBounds scales vertices and pushes a minimum
// and a maximum outward, and computeBox turns that pair into a corner and three extents. Both
// extremes start at the origin, so the origin stays inside them however far away the model lies.
// Vectors are compared by component with a label, so that a failing table case names itself.
void expectVec(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
}

TEST(ClassBoundsTest, BoxCornerIsTheMinimumAndExtentsAreTheMaximum) {
    struct Case {
        const char* what;
        Vec3 min, max;
        Vec3 corner;
        Vec3 extents;
    };
    // The extents are the maximum itself, not maximum minus minimum: a mesh from -1 to 1 gets
    // extent 1, not 2. In the last case x = -2 becomes extent 2 and the corner moves from -5 to
    // -7.
    const Case cases[] = {
        {"mesh from -1 to 1", {-1, -1, -1}, {1, 1, 1}, {-1, -1, -1}, {1, 1, 1}},
        {"mesh from 2 to 3 (bounds start at the origin)", {0, 0, 0}, {3, 3, 3}, {0, 0, 0}, {3, 3, 3}},
        {"never widened (the camera)", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"negative maximum is turned around", {-5, -1, 0}, {-2, 4, 1}, {-7, -1, 0}, {2, 4, 1}},
    };
    for (const Case& c : cases) {
        ClassBounds bounds;
        bounds.boundsMin = c.min;
        bounds.boundsMax = c.max;
        const BoundingBox& b = bounds.computeBox();
        expectVec(b.corner, c.corner, c.what);
        expectVec(Vec3(b.extentX, b.extentY, b.extentZ), c.extents, c.what);
        // The reference is to the box inside the bounds, so it lives as long as they do and the
        // next computeBox writes over it.
        EXPECT_EQ(&b, &bounds.box) << c.what;
    }
}

TEST(ClassBoundsTest, WideningOnlyMovesOutwardFromTheOrigin) {
    ClassBounds bounds;
    bounds.boundsMin = Vec3(9, 9, 9);  // left over from an earlier object
    // Without the reset the x minimum would end at 2, the smaller of 9 and the scaled vertex,
    // instead of 0.
    bounds.reset();

    const Vec3 earthVertex[] = {{1000, -500, 250}};
    widenBounds(earthVertex, 1, 0.002f, bounds.boundsMin, bounds.boundsMax);
    expectVec(bounds.boundsMax, {2, 0, 0.5f}, "scaled maximum");
    expectVec(bounds.boundsMin, {0, -1, 0}, "scaled minimum");

    // Scaled, these are (0.002, -0.002, 0.002) and (-0.004, 0.006, 0); only 0.006 and -0.004 pass
    // the extremes reached so far.
    const Vec3 inner[] = {{1, -1, 1}, {-2, 3, 0}};
    widenBounds(inner, 2, 0.002f, bounds.boundsMin, bounds.boundsMax);
    expectVec(bounds.boundsMax, {2, 0.006f, 0.5f}, "only y grows");
    expectVec(bounds.boundsMin, {-0.004f, -1, 0}, "only x grows");

    const Vec3 positive[] = {{2, 2, 2}, {3, 3, 3}};
    ClassBounds fresh;
    widenBounds(positive, 2, 1, fresh.boundsMin, fresh.boundsMax);
    expectVec(fresh.boundsMin, {0, 0, 0}, "positive model keeps the origin as minimum");
    expectVec(fresh.boundsMax, {3, 3, 3}, "positive model maximum");
}

TEST(ClassBoundsTest, ImportedMeshWithoutPositionsChangesNothing) {
    // With a vertex count of 0 the position array is null and must not be read.
    aiMesh mesh;  // no vertices
    Vec3 min(-1, -1, -1), max(1, 1, 1);
    widenBounds(mesh, 1, min, max);
    expectVec(min, {-1, -1, -1}, "min");
    expectVec(max, {1, 1, 1}, "max");

    mesh.mNumVertices = 2;
    mesh.mVertices = new aiVector3D[2]{{-4, 0, 0}, {0, 0, 6}};  // freed by aiMesh
    widenBounds(mesh, 1, min, max);
    // Only -4 in x and 6 in z lie outside the earlier box, so the other four values stay.
    expectVec(min, {-4, -1, -1}, "min after mesh");
    expectVec(max, {1, 1, 6}, "max after mesh");
}

}  // namespace
}  // namespace quorvel::render
