/*
 * Derives a frustum plane from three points whose order picks the positive side: exchanging a and
 * c flips the normal.
 */
#include "render/Plane.h"

namespace quorvel::render {

void Plane::setFromPoints(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 fromBtoA = a - b;
    const Vec3 fromBtoC = c - b;
    normal = cross(fromBtoC, fromBtoA);
    const float len = length(normal);
    if (len != 0) normal = normal * (1.0f / len);
    point = b;
    d = -dot(normal, b);
}

}  // namespace quorvel::render
