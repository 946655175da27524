// Values the texture program's vertex stage works out from uniforms alone,
// the same for every vertex of a draw, worked out once per draw here
// instead: the matrix that carries normals into the world, and the eye's
// place in the world. The lit program reads them from the shared buffer
// (SharedUniforms.h: the placements' normal matrices, the view's eye).
// Computed in double precision and rounded once, so they
// match what the shader's single-precision inverses give to the last bits
// that can show in an 8-bit colour.
#pragma once

#include <array>

#include "render/Math.h"

namespace quorvel::render {

// transpose(inverse(mat3(model))), column-major like Mat4: keeps normals
// perpendicular to surfaces under non-uniform scales. A singular matrix
// (a scale of 0) gives zeros, which light the surface as if it faced the
// light, as the texture program does with a normal of length 0.
std::array<float, 9> normalMatrix(const Mat4& model);

// inverse(view) * (0, 0, 0, 1): the eye in world coordinates.
Vec3 eyePosition(const Mat4& view);

}  // namespace quorvel::render
