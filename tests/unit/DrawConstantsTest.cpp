// The per-draw values of the lit program: the normal matrix is the inverse
// transpose of the model's upper 3 x 3 (so normals stay perpendicular under
// non-uniform scales, and a translation leaves them alone), and the eye
// position is where the view matrix puts the origin of eye space.
#include <gtest/gtest.h>

#include <array>

#include "render/DrawConstants.h"

namespace quorvel::render {
namespace {

std::array<float, 9> upperLeft(const Mat4& m) {
    return {m.at(0, 0), m.at(0, 1), m.at(0, 2), m.at(1, 0), m.at(1, 1), m.at(1, 2), m.at(2, 0), m.at(2, 1), m.at(2, 2)};
}

void expectNear(const std::array<float, 9>& actual, const std::array<float, 9>& expected, const char* what) {
    for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6f) << what << ", element " << i;
}

TEST(NormalMatrix, IsTheInverseTransposeOfTheUpperThreeByThree) {
    const Mat4 turned = rotate(rotate(Mat4(), 30, Vec3(1, 2, 3)), -70, Vec3(0, 1, 0));
    expectNear(normalMatrix(Mat4()), upperLeft(Mat4()), "identity");
    expectNear(normalMatrix(translate(Mat4(), Vec3(5, -6, 7))), upperLeft(Mat4()), "a translation");
    expectNear(normalMatrix(turned), upperLeft(turned), "a rotation is its own inverse transpose");
    expectNear(normalMatrix(scale(Mat4(), Vec3(2, 4, 8))), {0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 0.125f}, "a scale");
    expectNear(normalMatrix(scale(Mat4(), Vec3(1, 0, 1))), {}, "a flattening scale has no inverse");
}

// Under the model x -> (2x, y, z) a surface with normal (1, 1, 0) becomes
// one with normal along (1/2, 1, 0): the normal matrix gets that direction,
// the model matrix itself would not.
TEST(NormalMatrix, KeepsANormalPerpendicularToItsSurfaceUnderAStretch) {
    const std::array<float, 9> n = normalMatrix(scale(Mat4(), Vec3(2, 1, 1)));
    const float x = n[0] * 1 + n[3] * 1, y = n[1] * 1 + n[4] * 1;
    EXPECT_NEAR(x / y, 0.5f, 1e-6f);
}

TEST(EyePosition, IsWhereTheViewPutsTheEye) {
    const struct {
        const char* what;
        Mat4 view;
        Vec3 eye;
    } cases[] = {
        {"identity", Mat4(), Vec3(0, 0, 0)},
        {"a look from (1, 2, 3)", lookAt(Vec3(1, 2, 3), Vec3(0, 0, -5), Vec3(0, 1, 0)), Vec3(1, 2, 3)},
        {"a shifted view", translate(Mat4(), Vec3(-4, 5, -6)), Vec3(4, -5, 6)},
        {"a look from far away", lookAt(Vec3(300, -20, 1000), Vec3(0, 0, 0), Vec3(0, 1, 0)), Vec3(300, -20, 1000)},
    };
    for (const auto& c : cases) {
        const Vec3 eye = eyePosition(c.view);
        EXPECT_NEAR(eye.x, c.eye.x, 1e-3f) << c.what;
        EXPECT_NEAR(eye.y, c.eye.y, 1e-3f) << c.what;
        EXPECT_NEAR(eye.z, c.eye.z, 1e-3f) << c.what;
    }
}

}  // namespace
}  // namespace quorvel::render
