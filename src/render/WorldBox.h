// The box the view-frustum test culls an object with: its class's mesh box
// carried into the world through the object's model matrix, the same way
// the vertex stage carries every vertex (world = model * position).
//
// The class box of the culling record (ClassBounds) lies in model units
// times the class's bounds scale and always contains the model's origin; the
// world box takes its eight corners through the matrix and wraps them in an
// axis-aligned box again. That box holds every vertex the object draws, so
// skipping an object whose world box is wholly outside the view can never
// take away a visible pixel.
#pragma once

#include "render/BoundingBox.h"
#include "render/Math.h"

namespace quorvel::render {

// The axis-aligned world box around the model-space box [low, high] under
// the model matrix.
BoundingBox worldBox(const Mat4& model, const Vec3& low, const Vec3& high);

}  // namespace quorvel::render
