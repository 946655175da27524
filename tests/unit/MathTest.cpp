// The matrix conventions every shader upload depends on: column-major
// storage, degrees, right-handed rotation, and the exact camera formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "render/Math.h"

namespace quorvel {
namespace {

// Runs small known inputs through the matrix and vector functions and compares the results with
// values worked out by hand. Results are read in two ways: as raw storage through m and at(column,
// row), or as the point that a matrix produces from a known point. The element-wise helper below
// serves whole-matrix comparisons, where a tolerance of 0 demands equal values. Comparisons that
// go through sines and cosines mostly allow a small rounding error instead.
void expectMatrixNear(const Mat4& actual, const Mat4& expected, float tolerance = 1e-6f) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

// Setting w to 1 lets the translation column take effect. The resulting w is dropped without a
// division, so this suits affine matrices but not a perspective projection.
Vec3 transformPoint(const Mat4& m, const Vec3& p) {
    const Vec4 r = m * Vec4(p.x, p.y, p.z, 1);
    return {r.x, r.y, r.z};
}

TEST(Mat4Construction, DefaultIsIdentityAndScalarFillsTheDiagonal) {
    const Mat4 identity;
    const Mat4 zero(0.0f);
    const Mat4 three(3.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(identity.at(c, r), c == r ? 1.0f : 0.0f);
            EXPECT_EQ(zero.at(c, r), 0.0f);
            EXPECT_EQ(three.at(c, r), c == r ? 3.0f : 0.0f);
        }
}

TEST(Mat4Construction, StorageIsColumnMajorWithTranslationAtTwelveToFourteen) {
    const Mat4 m = translate(Mat4(), {1, 2, 3});
    EXPECT_EQ(m.m[12], 1);
    EXPECT_EQ(m.m[13], 2);
    EXPECT_EQ(m.m[14], 3);
    EXPECT_EQ(m.m[15], 1);
    // Column 3, row 1 is element 3 * 4 + 1 = 13, which ties at(column, row) to the flat array.
    EXPECT_EQ(m.at(3, 1), m.m[13]);
}

TEST(VectorOperations, FollowTheComponentFormulas) {
    const Vec3 a{1, 2, 3}, b{4, -5, 6};
    const Vec3 c = cross(a, b);
    EXPECT_FLOAT_EQ(c.x, 2 * 6 - 3 * -5);
    EXPECT_FLOAT_EQ(c.y, 3 * 4 - 1 * 6);
    EXPECT_FLOAT_EQ(c.z, 1 * -5 - 2 * 4);
    EXPECT_FLOAT_EQ(dot(a, b), 4 - 10 + 18);
    EXPECT_FLOAT_EQ(length(Vec3{3, 4, 0}), 5);
    const Vec3 n = normalize(Vec3{0, 0, 5});
    EXPECT_FLOAT_EQ(n.z, 1);
    // Component by component: (5, -3, 9) * 2 is (10, -6, 18), and taking a away leaves (9, -8,
    // 15).
    const Vec3 s = (a + b) * 2 - a;
    EXPECT_FLOAT_EQ(s.x, 9);
    EXPECT_FLOAT_EQ(s.y, -8);
    EXPECT_FLOAT_EQ(s.z, 15);
}

TEST(ScaleAndTranslate, ComposeOnTheRightSoTheLastOperationActsFirst) {
    // scale then translate: a vertex is translated first, then scaled.
    const Mat4 m = translate(scale(Mat4(), {2, 2, 2}), {1, 0, 0});
    // The origin moves to (1, 0, 0) first and is then doubled, giving x = 2. The opposite order
    // would give x = 1.
    const Vec3 p = transformPoint(m, {0, 0, 0});
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(p.y, 0);
    // Scaling leaves the translation column alone.
    const Mat4 moved = scale(translate(Mat4(), {5, 6, 7}), {3, 3, 3});
    EXPECT_FLOAT_EQ(moved.m[12], 5);
    EXPECT_FLOAT_EQ(moved.m[0], 3);
}

TEST(Rotate, ZeroDegreesLeavesTheMatrixUnchanged) {
    const Mat4 m = translate(scale(Mat4(), {2, 3, 4}), {1, 2, 3});
    expectMatrixNear(rotate(m, 0, {0, 1, 0}), m, 0);
}

TEST(Rotate, NinetyDegreesAboutYTurnsXIntoMinusZ) {
    const Vec3 p = transformPoint(rotate(Mat4(), 90, {0, 1, 0}), {1, 0, 0});
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 0, 1e-6);
    EXPECT_NEAR(p.z, -1, 1e-6);
}

TEST(Rotate, NinetyDegreesAboutXTurnsYIntoZ) {
    const Vec3 p = transformPoint(rotate(Mat4(), 90, {1, 0, 0}), {0, 1, 0});
    EXPECT_NEAR(p.z, 1, 1e-6);
    EXPECT_NEAR(p.y, 0, 1e-6);
}

TEST(Rotate, NormalisesItsAxis) {
    // The axis of length 5 must give the same matrix as the unit axis, since an unnormalised axis
    // would distort the rotation terms.
    expectMatrixNear(rotate(Mat4(), 33, {0, 0, 5}), rotate(Mat4(), 33, {0, 0, 1}), 0);
}

TEST(Rotate, MultipliesOnTheRight) {
    const Mat4 base = translate(Mat4(), {10, 0, 0});
    const Mat4 r = rotate(base, 90, {0, 0, 1});
    // The rotation acts in the translated frame: (1,0,0) -> (0,1,0) -> (10,1,0).
    const Vec3 p = transformPoint(r, {1, 0, 0});
    // Neighbouring floats near 10 are about 1e-6 apart, so the tolerance is wider than for the
    // rotations about the origin.
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    EXPECT_FLOAT_EQ(r.m[12], 10);
}

TEST(LookAt, FromTheCameraStartHoldsRotatedNegatedEyeAndNegatedViewDirection) {
    const Vec3 eye{0, 0.2f, 1.2f};
    const Mat4 view = lookAt(eye, {0, 0, -1}, {0, 1, 0});
    // The unnormalised direction is (0, -0.2, -2.2), so the camera looks slightly downwards and
    // the row 2 checks cover a non-zero y term.
    const Vec3 f = normalize(Vec3{0, 0, -1} - eye);
    // Row 2 is the negated viewing direction.
    EXPECT_FLOAT_EQ(view.at(0, 2), -f.x);
    EXPECT_FLOAT_EQ(view.at(1, 2), -f.y);
    EXPECT_FLOAT_EQ(view.at(2, 2), -f.z);
    // The eye lands on the origin of view space.
    const Vec3 e = transformPoint(view, eye);
    EXPECT_NEAR(e.x, 0, 1e-6);
    EXPECT_NEAR(e.y, 0, 1e-6);
    EXPECT_NEAR(e.z, 0, 1e-6);
    // Column 3 holds the three dot-product terms.
    const Vec3 s = normalize(cross(f, {0, 1, 0}));
    const Vec3 u = cross(s, f);
    EXPECT_FLOAT_EQ(view.m[12], -dot(s, eye));
    EXPECT_FLOAT_EQ(view.m[13], -dot(u, eye));
    EXPECT_FLOAT_EQ(view.m[14], dot(f, eye));
    // A point ahead of the camera ends up on negative z.
    EXPECT_LT(transformPoint(view, {0, 0, -1}).z, 0);
}

TEST(Perspective, GameNearAndFarGiveExactlyMinusOneAndMinusPointTwo) {
    for (float aspect : {800.0f / 600.0f, 1280.0f / 720.0f, 1.0f, 0.5f}) {
        const Mat4 p = perspective(25, aspect, 0.1f, 200000000.0f);
        // In float, 200000000 plus or minus 0.1 is still 200000000, so the depth terms reduce to
        // -1 and -2 * 0.1. That is why exact equality can be asked for here.
        EXPECT_EQ(p.at(2, 2), -1.0f);
        EXPECT_EQ(p.at(3, 2), -0.2f);
        EXPECT_EQ(p.at(2, 3), -1.0f);
        EXPECT_EQ(p.at(3, 3), 0.0f);
        // Half the height of the near plane: tan(12.5 degrees) * 0.1, about 0.0222, which makes
        // at(1, 1) about 4.51. The tangent is taken in double and then narrowed.
        const float range = static_cast<float>(std::tan(static_cast<double>(25 * kDegreesToRadians * 0.5f))) * 0.1f;
        EXPECT_FLOAT_EQ(p.at(1, 1), 0.2f / (2 * range));
        EXPECT_FLOAT_EQ(p.at(0, 0), 0.2f / (2 * range * aspect));
    }
}

TEST(Transpose, SwapsRowsAndColumns) {
    const Mat4 m = translate(Mat4(), {1, 2, 3});
    const Mat4 t = transpose(m);
    // The x translation at column 3, row 0 must move to column 0, row 3.
    EXPECT_EQ(t.at(0, 3), 1);
    EXPECT_EQ(t.at(2, 3), 3);
    expectMatrixNear(transpose(t), m, 0);
}

}  // namespace
}  // namespace quorvel
