// The two extra vertex buffers a skinned mesh needs in the animation
// program: up to four bone weights ("inBoneWeights") and the matching bone
// numbers ("inBoneIndices") per vertex, four floats each.
//
// A vertex pulled by more than four bones cannot be drawn by the program;
// the importer normally trims such files, and one it did not trim stops the
// game at start-up rather than drawing a torn astronaut.
#pragma once

#include "animation/BoneWeights.h"

struct aiMesh;

namespace quorvel::render {
struct MeshBuffers;
}

namespace quorvel::animation {

// The message a fifth influence on one vertex ends the game with.
constexpr const char* kInvalidBoneWeightsMessage = "The model has invalid bone weights and is not loaded.";

// For a mesh with bones: gathers its weights into `weights` and appends the
// weight buffer, then the bone-number buffer, to buffers.extraBuffers,
// attached to buffers.program. The mesh's vertex array must be bound. A mesh
// without bones is left alone. A fifth influence on a vertex ends the
// process with the message above on standard error.
void buildBoneBuffers(const aiMesh& mesh, render::MeshBuffers& buffers, BoneWeightArrays& weights);

}  // namespace quorvel::animation
