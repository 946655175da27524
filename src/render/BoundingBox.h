// BoundingBox: the axis-aligned box the frustum test classifies. It is a
// corner plus three sizes rather than two corners because the culling test
// only ever needs "the corner farthest along / against a normal", which is
// the corner plus a choice of sizes per axis.
#pragma once

#include "render/Math.h"

namespace quorvel::render {

struct BoundingBox {
    Vec3 corner;       // smallest coordinates, world or model units
    float extentX = 0; // size along x, never negative once set()
    float extentY = 0;
    float extentZ = 0;

    // Fills the box from a corner and three sizes. A negative size is turned
    // around: the corner moves by it and the size is negated, so the box
    // covers the same span.
    void set(const Vec3& cornerPoint, float sizeX, float sizeY, float sizeZ);

    // The corner farthest along n: the corner plus every extent whose axis
    // has a positive component in n.
    Vec3 positiveVertex(const Vec3& n) const;
    // The corner farthest against n: the corner plus every extent whose axis
    // has a negative component in n.
    Vec3 negativeVertex(const Vec3& n) const;
};

}  // namespace quorvel::render
