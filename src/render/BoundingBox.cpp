/*
 * Stores a box as its lowest corner plus sizes and picks corners by the signs of a direction. Both
 * vertex methods rely on set() having made the sizes non-negative.
 */
#include "render/BoundingBox.h"

namespace quorvel::render {

namespace {
// Corner 5 with size -3 becomes corner 2 with size 3, the same span from 2 to 5.
void normaliseAxis(float& corner, float& size) {
    if (size < 0) {
        corner += size;
        size = -size;
    }
}
}  // namespace

void BoundingBox::set(const Vec3& cornerPoint, float sizeX, float sizeY, float sizeZ) {
    corner = cornerPoint;
    extentX = sizeX;
    extentY = sizeY;
    extentZ = sizeZ;
    normaliseAxis(corner.x, extentX);
    normaliseAxis(corner.y, extentY);
    normaliseAxis(corner.z, extentZ);
}

Vec3 BoundingBox::positiveVertex(const Vec3& n) const {
    Vec3 v = corner;
    if (n.x > 0) v.x += extentX;
    if (n.y > 0) v.y += extentY;
    if (n.z > 0) v.z += extentZ;
    return v;
}

Vec3 BoundingBox::negativeVertex(const Vec3& n) const {
    Vec3 v = corner;
    if (n.x < 0) v.x += extentX;
    if (n.y < 0) v.y += extentY;
    if (n.z < 0) v.z += extentZ;
    return v;
}

}  // namespace quorvel::render
