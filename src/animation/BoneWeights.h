// Per-vertex bone influences of a skinned mesh, in the shape the animation
// program reads them: four weights and four bone numbers per vertex.
#pragma once

#include <vector>

struct aiMesh;

namespace quorvel::animation {

// For vertex v, elements 4v..4v+3 hold up to four influences in the order
// they were gathered (bone by bone, weight by weight); empty slots hold 0.
// Bone numbers index the mesh's bone list and are stored as floats.
struct BoneWeightArrays {
    std::vector<float> weights;
    std::vector<float> indices;
};

// The most influences a vertex may have.
constexpr int kMaxInfluences = 4;

// Gathers the mesh's bone weights per vertex. Returns false, leaving `out`
// partly filled, when a vertex has more than four influences: such a model
// is refused.
bool gatherBoneWeights(const aiMesh& mesh, BoneWeightArrays& out);

}  // namespace quorvel::animation
