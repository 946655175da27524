#include "scene/EarthApproach.h"

namespace quorvel::scene {

namespace {
constexpr float kSpeedDivisor = 30;  // fall speed units per unit of approach per second
}

double approachEarth(Mat4& modelMatrix, double dt, float speed) {
    // One degree per second, clockwise seen from the viewer.
    modelMatrix = rotate(modelMatrix, static_cast<float>(dt), Vec3(0, 0, -1));
    // The turn is about the same axis, so this moves straight at the viewer.
    const double step = static_cast<double>(speed / kSpeedDivisor) * dt;
    modelMatrix = translate(modelMatrix, Vec3(0, 0, static_cast<float>(step)));
    return step;
}

}  // namespace quorvel::scene
