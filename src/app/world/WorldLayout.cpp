/*
 * Computes fixed model matrices from constants and the face number alone, with no state between
 * calls.
 */
#include "app/world/WorldLayout.h"

#include "scene/SkyboxPart.h"

namespace quorvel::app {

namespace {
constexpr float kSkyboxScale = 10000;
constexpr float kSkyboxDistance = 10;  // quad units before the scale
}  // namespace

Mat4 astronautStartMatrix() {
    const Mat4 scaled = scale(Mat4(), Vec3(0.002f, 0.002f, 0.002f));
    return rotate(rotate(scaled, 180, Vec3(0, 1, 0)), 65, Vec3(1, 0, 0));
}

Mat4 skyboxFaceMatrix(int face) {
    struct Placement {
        Vec3 translation;
        float angle;
        Vec3 axis;
    };
    static const Placement placements[scene::kSkyboxFaces] = {
        {{0, kSkyboxDistance, 0}, 180, {0, 0, 1}},   // top
        {{0, -kSkyboxDistance, 0}, 0, {0, 0, 1}},    // bottom
        {{kSkyboxDistance, 0, 0}, 90, {0, 0, 1}},    // +x
        {{-kSkyboxDistance, 0, 0}, 270, {0, 0, 1}},  // -x
        {{0, 0, kSkyboxDistance}, 270, {1, 0, 0}},   // +z
        {{0, 0, -kSkyboxDistance}, 90, {1, 0, 0}},   // -z
    };
    // Faces count from 1 and the table from 0; the index is not checked, so callers must pass 1 to
    // 6.
    const Placement& p = placements[face - 1];
    // The scale is applied last to a vertex, so it stretches the translation too: 10 units become
    // 10 * 10000 = 100000 from the origin.
    const Mat4 placed = translate(scale(Mat4(), Vec3(kSkyboxScale, kSkyboxScale, kSkyboxScale)), p.translation);
    return p.angle == 0 ? placed : rotate(placed, p.angle, p.axis);
}

Mat4 earthStartMatrix() { return translate(Mat4(), Vec3(0, 0, -300)); }

}  // namespace quorvel::app
