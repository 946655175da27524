/*
 * Builds a view volume in two steps and tests boxes against it. setInternals turns the lens values
 * into half-extents, setFromCamera places the near and far rectangles in the world and derives the
 * planes from their corners, and boxInFrustum reads only the planes. After a lens change
 * setFromCamera must run again, since the planes keep their old values until then.
 */
#include "render/Frustum.h"

#include <cmath>

namespace quorvel::render {

namespace {
constexpr double kPi = 3.14159265358979323846;

// A zero vector stays zero instead of becoming non-numbers.
Vec3 normalizedOrZero(const Vec3& v) {
    const float len = length(v);
    return len != 0 ? v * (1.0f / len) : v;
}
}  // namespace

void Frustum::setInternals(float angleDegrees, float aspectRatio, float nearDist, float farDist) {
    angle = angleDegrees;
    ratio = aspectRatio;
    nearDistance = nearDist;
    farDistance = farDist;
    // Half the angle is used because the extents run from the centre to an edge: 90 degrees gives
    // a tangent of about 1, so near distance 1 and ratio 2 give half-height 1 and half-width 2.
    tangent = static_cast<float>(std::tan(static_cast<double>(angleDegrees) * kPi / 180.0 * 0.5));
    nearHeight = nearDistance * tangent;
    nearWidth = nearHeight * ratio;
    farHeight = farDistance * tangent;
    farWidth = farHeight * ratio;
}

void Frustum::setFromCamera(const Vec3& eye, const Vec3& lookAt, const Vec3& up) {
    const Vec3 z = normalizedOrZero(eye - lookAt);  // points backwards, out of the view
    const Vec3 x = normalizedOrZero(cross(up, z));
    // Unit length already, unless up is parallel to the view; then x and y are zero and both
    // rectangles shrink to their centres.
    const Vec3 y = cross(z, x);

    const Vec3 nearCentre = eye - z * nearDistance;
    const Vec3 farCentre = eye - z * farDistance;

    ntl = nearCentre + y * nearHeight - x * nearWidth;
    ntr = nearCentre + y * nearHeight + x * nearWidth;
    nbl = nearCentre - y * nearHeight - x * nearWidth;
    nbr = nearCentre - y * nearHeight + x * nearWidth;

    ftl = farCentre + y * farHeight - x * farWidth;
    ftr = farCentre + y * farHeight + x * farWidth;
    fbl = farCentre - y * farHeight - x * farWidth;
    fbr = farCentre - y * farHeight + x * farWidth;

    // The corner orders make every normal point into the frustum.
    planes[Top].setFromPoints(ntr, ntl, ftl);
    planes[Bottom].setFromPoints(nbl, nbr, fbr);
    planes[Left].setFromPoints(ntl, nbl, fbl);
    planes[Right].setFromPoints(nbr, ntr, fbr);
    planes[Near].setFromPoints(ntl, ntr, nbr);
    planes[Far].setFromPoints(ftr, ftl, fbl);
}

Frustum::Result Frustum::boxInFrustum(const BoundingBox& box) const {
    Result result = Inside;
    for (const Plane& plane : planes) {
        if (plane.distance(box.positiveVertex(plane.normal)) < 0) return Outside;
        // No return here: a later plane may still reject the box.
        if (plane.distance(box.negativeVertex(plane.normal)) < 0) result = Intersect;
    }
    return result;
}

}  // namespace quorvel::render
