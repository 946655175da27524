/*
 * Turns Assimp's lists of vertices per bone into fixed groups of four slots per vertex, with a
 * temporary counter for each vertex choosing its next free slot.
 */
#include "animation/BoneWeights.h"

#include <assimp/mesh.h>

namespace quorvel::animation {

bool gatherBoneWeights(const aiMesh& mesh, BoneWeightArrays& out) {
    const size_t slots = static_cast<size_t>(mesh.mNumVertices) * kMaxInfluences;
    out.weights.assign(slots, 0.0f);
    out.indices.assign(slots, 0.0f);
    std::vector<unsigned char> filled(mesh.mNumVertices, 0);

    for (unsigned b = 0; b < mesh.mNumBones; ++b) {
        const aiBone* bone = mesh.mBones[b];
        for (unsigned w = 0; w < bone->mNumWeights; ++w) {
            const aiVertexWeight& influence = bone->mWeights[w];
            if (influence.mVertexId >= mesh.mNumVertices) continue;  // names no vertex of this mesh
            unsigned char& count = filled[influence.mVertexId];
            // Checked before writing: a fifth influence would land in the next vertex's first
            // slot.
            if (count == kMaxInfluences) return false;
            // Vertex 5 with two influences already stored writes to slot 5 * 4 + 2 = 22.
            const size_t slot = static_cast<size_t>(influence.mVertexId) * kMaxInfluences + count;
            out.indices[slot] = static_cast<float>(b);
            out.weights[slot] = influence.mWeight;
            ++count;
        }
    }
    return true;
}

}  // namespace quorvel::animation
