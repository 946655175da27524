/*
 * Wraps a transformed box in an axis-aligned one by taking the least and greatest coordinates of
 * its eight corners.
 */
#include "render/WorldBox.h"

#include <algorithm>

namespace quorvel::render {

BoundingBox worldBox(const Mat4& model, const Vec3& low, const Vec3& high) {
    Vec3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    // Bits 0, 1 and 2 of corner choose high for x, y and z: corner 5 is high.x, low.y, high.z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec4 p = model * Vec4(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                    corner & 4 ? high.z : low.z, 1);
        lo = Vec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    BoundingBox box;
    box.set(lo, hi.x - lo.x, hi.y - lo.y, hi.z - lo.z);
    return box;
}

}  // namespace quorvel::render
