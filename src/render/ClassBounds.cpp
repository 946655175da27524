/*
 * Widens a pair of extremes over scaled vertex positions and builds the shared box from them. The
 * mesh overload only adapts its data and passes it to the array overload.
 */
#include "render/ClassBounds.h"

#include <assimp/mesh.h>

namespace quorvel::render {

BoundingBox& ClassBounds::computeBox() {
    box.set(boundsMin, boundsMax.x, boundsMax.y, boundsMax.z);
    return box;
}

namespace {
// Comparisons with NaN are false, so such a coordinate changes neither bound.
void widenAxis(float value, float& min, float& max) {
    if (min > value) min = value;
    if (value > max) max = value;
}
}  // namespace

void widenBounds(const Vec3* positions, unsigned count, float scale, Vec3& min, Vec3& max) {
    for (unsigned i = 0; i < count; ++i) {
        const Vec3 q = positions[i] * scale;
        widenAxis(q.x, min.x, max.x);
        widenAxis(q.y, min.y, max.y);
        widenAxis(q.z, min.z, max.z);
    }
}

void widenBounds(const aiMesh& mesh, float scale, Vec3& min, Vec3& max) {
    if (!mesh.mVertices) return;
    // The cast below reads the mesh's array in place as Vec3, so both types must have the same
    // stride.
    static_assert(sizeof(aiVector3D) == sizeof(Vec3), "positions are three packed floats");
    widenBounds(reinterpret_cast<const Vec3*>(mesh.mVertices), mesh.mNumVertices, scale, min, max);
}

}  // namespace quorvel::render
