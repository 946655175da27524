// ClassBounds: the culling extremes that one scene class shares between all
// of its objects, and the box handed out from them.
//
// Every object of a class loads the same model, so the extremes are kept
// once per class (a static member of the class). Each construction starts
// them again at the origin and the model import widens them over the
// vertices it reads, so they always contain the origin.
//
// The box is not "min to max": its corner is boundsMin and its extents are
// boundsMax itself, so it spans boundsMin to boundsMin + boundsMax. That is
// the exact box for a model lying in positive coordinates (boundsMin stays at
// the origin) and a smaller box for one that reaches below the origin (a
// model from -1 to 1 gets the box -1 to 0); it matters only while culling is
// on, and the game culls with exactly this box. The same record is
// rewritten and handed out by reference on every call, so all objects of a
// class share one box.
#pragma once

#include "render/BoundingBox.h"
#include "render/Math.h"

struct aiMesh;

namespace quorvel::render {

struct ClassBounds {
    Vec3 boundsMin;  // model units times the class's bounds scale
    Vec3 boundsMax;
    BoundingBox box;

    // Back to the origin; every construction of the class does this first.
    void reset() { boundsMin = boundsMax = Vec3(); }

    // Rewrites box from the extremes (corner boundsMin, extents boundsMax,
    // negative extents turned around) and returns it.
    BoundingBox& computeBox();
};

// Widens min and max over positions scaled by scale: each scaled coordinate
// below min or above max (strictly) replaces it.
void widenBounds(const Vec3* positions, unsigned count, float scale, Vec3& min, Vec3& max);
// The same over an imported mesh's vertex positions (none: nothing changes).
void widenBounds(const aiMesh& mesh, float scale, Vec3& min, Vec3& max);

}  // namespace quorvel::render
