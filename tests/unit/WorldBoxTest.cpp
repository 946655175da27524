// The culling box of an object: its class's mesh box taken through the
// object's model matrix, corner by corner, and boxed again.
#include <gtest/gtest.h>

#include "render/WorldBox.h"

namespace quorvel::render {
namespace {

TEST(WorldBox, TheClassBoxGoesThroughTheModelMatrixLikeEveryVertex) {
    const Vec3 low(-1, -2, 0), high(1, 2, 3);
    const Mat4 placed = rotate(translate(scale(Mat4(), Vec3(2, 2, 2)), Vec3(10, 0, -5)), 90, Vec3(0, 0, 1));
    const BoundingBox box = worldBox(placed, low, high);
    // A quarter turn about z swaps x and y (x' = -y, y' = x), then +10 / -5, then times 2.
    EXPECT_NEAR(box.corner.x, (10 - 2) * 2, 1e-4);
    EXPECT_NEAR(box.corner.y, -1 * 2, 1e-4);
    EXPECT_NEAR(box.corner.z, -5 * 2, 1e-4);
    EXPECT_NEAR(box.extentX, 4 * 2, 1e-4);
    EXPECT_NEAR(box.extentY, 2 * 2, 1e-4);
    EXPECT_NEAR(box.extentZ, 3 * 2, 1e-4);
}

TEST(WorldBox, TheIdentityKeepsTheBoxAndAPlainMoveOnlyMovesIt) {
    const BoundingBox same = worldBox(Mat4(), Vec3(-1, -1, -1), Vec3(2, 3, 4));
    EXPECT_FLOAT_EQ(same.corner.x, -1);
    EXPECT_FLOAT_EQ(same.extentZ, 5);
    const BoundingBox moved = worldBox(translate(Mat4(), Vec3(0, 0, -300)), Vec3(-1, -1, -1), Vec3(1, 1, 1));
    EXPECT_FLOAT_EQ(moved.corner.z, -301);
    EXPECT_FLOAT_EQ(moved.extentZ, 2);
}

}  // namespace
}  // namespace quorvel::render
