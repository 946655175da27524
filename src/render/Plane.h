// Plane: one clip plane of the view frustum, kept in point-normal form with
// the constant d so that distance() is one dot product. The normal points to
// the side the frustum lies on, so a positive distance means "inside".
#pragma once

#include "render/Math.h"

namespace quorvel::render {

class Plane {
public:
    // Builds the plane through three points. The normal is cross(C - B, A - B),
    // made unit length unless it is zero (three points on a line), in which
    // case it stays zero and every distance becomes d.
    void setFromPoints(const Vec3& a, const Vec3& b, const Vec3& c);

    // Signed distance of p from the plane, in world units; positive inside.
    float distance(const Vec3& p) const { return d + dot(normal, p); }

    Vec3 normal;  // unit length once built
    Vec3 point;   // the second of the three points the plane was built from
    float d = 0;  // -dot(normal, point)
};

}  // namespace quorvel::render
