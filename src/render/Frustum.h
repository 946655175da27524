// Frustum: the camera's view volume as six inward-facing planes, rebuilt by
// the camera every frame, and the box test the render pass uses to skip
// objects the player cannot see when culling (F8) is on.
//
// The planes are built geometrically from the eight corners of the near and
// far rectangles (not extracted from the projection matrix), so the test
// works in world units directly. A box is rejected as soon as its corner
// farthest along one plane's normal is still behind that plane; it only
// "intersects" when some plane has its nearest corner behind it.
#pragma once

#include "render/BoundingBox.h"
#include "render/Math.h"
#include "render/Plane.h"

namespace quorvel::render {

class Frustum {
public:
    enum PlaneIndex { Top = 0, Bottom, Left, Right, Near, Far, PlaneCount };
    enum Result { Outside = 0, Intersect = 1, Inside = 2 };

    // Vertical field of view in degrees, aspect ratio width / height, and the
    // near and far distances in world units.
    void setInternals(float angleDegrees, float aspectRatio, float nearDist, float farDist);
    // Eye position, look-at point and up vector; setInternals must have run.
    void setFromCamera(const Vec3& eye, const Vec3& lookAt, const Vec3& up);
    Result boxInFrustum(const BoundingBox& box) const;

    Plane planes[PlaneCount];  // top, bottom, left, right, near, far

    // Corners of the near and far rectangles: top/bottom, left/right.
    Vec3 ntl, ntr, nbl, nbr;
    Vec3 ftl, ftr, fbl, fbr;

    float nearDistance = 0, farDistance = 0;  // world units
    float ratio = 0;                          // width / height
    float angle = 0;                          // vertical field of view, degrees
    float tangent = 0;                        // tan(angle / 2)
    // Half-extents of the near and far rectangles, world units.
    float nearWidth = 0, nearHeight = 0, farWidth = 0, farHeight = 0;
};

}  // namespace quorvel::render
