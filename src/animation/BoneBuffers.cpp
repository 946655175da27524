/*
 * Turns a mesh's bones into two per-vertex attributes: the gathered arrays are uploaded with the
 * same layout, so a weight and its bone number sit at the same position in both.
 */
#include "animation/BoneBuffers.h"

#include <assimp/mesh.h>

#include <cstdio>

#include "platform/Console.h"
#include "render/ModelImport.h"

namespace quorvel::animation {

void buildBoneBuffers(const aiMesh& mesh, render::MeshBuffers& buffers, BoneWeightArrays& weights) {
    if (!mesh.mBones || mesh.mNumBones == 0) return;
    if (!gatherBoneWeights(mesh, weights)) platform::exitWithStartupFailure(kInvalidBoneWeightsMessage, stderr);

    // Counts floats, not vertices: a mesh of 100 vertices uploads 400 per buffer.
    const unsigned count = kMaxInfluences * mesh.mNumVertices;
    buffers.extraBuffers.push_back(
        render::uploadAttribute(*buffers.program, "inBoneWeights", weights.weights.data(), count, kMaxInfluences));
    buffers.extraBuffers.push_back(
        render::uploadAttribute(*buffers.program, "inBoneIndices", weights.indices.data(), count, kMaxInfluences));
}

}  // namespace quorvel::animation
