// A model file's bytes through what the game does with a model short of
// GL: the text check, the import with the game's flags, the scene check,
// and then everything the game reads from an accepted scene (faces, bounds,
// bone weights, the skeleton and its animation). Whatever the bytes: no
// crash, no stall, no read outside what the scene holds.
#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "animation/BoneWeights.h"
#include "animation/SkeletonAnimator.h"
#include "render/ClassBounds.h"
#include "render/ModelChecks.h"

using namespace quorvel;

namespace {

// As the astronaut's draw: a palette for every mesh of every node.
void paletteForEveryNode(animation::SkeletonAnimator& animator, const aiNode* node) {
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
        Mat4 palette[animation::kMaxBones];
        animator.bonePalette(node, i, palette);
    }
    for (unsigned c = 0; c < node->mNumChildren; ++c) paletteForEveryNode(animator, node->mChildren[c]);
}

// aiProcess_CalcTangentSpace | JoinIdenticalVertices | Triangulate | SortByPType
constexpr unsigned kSceneryFlags = 0x800B;
// The astronaut's: the above plus validation, bone-weight limiting and more.
constexpr unsigned kAstronautFlags = 0x379ECB;

void useScene(const aiScene& scene, bool skinned) {
    // As the game: a scene Assimp calls incomplete holds no model geometry.
    if (!scene.mMeshes || (scene.mFlags & AI_SCENE_FLAGS_INCOMPLETE)) return;
    Vec3 low, high;
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh& mesh = *scene.mMeshes[m];
        volatile unsigned indexSum = 0;
        for (unsigned f = 0; f < mesh.mNumFaces; ++f)
            if (mesh.mFaces[f].mNumIndices >= 3)
                for (unsigned k = 0; k < 3; ++k) indexSum = indexSum + mesh.mFaces[f].mIndices[k];
        render::widenBounds(mesh, 0.002f, low, high);
        if (skinned && mesh.mNumBones > 0) {
            animation::BoneWeightArrays weights;
            animation::gatherBoneWeights(mesh, weights);
        }
    }
    if (skinned && scene.mNumMeshes > 0 && scene.mAnimations && scene.mNumAnimations > 0) {
        animation::SkeletonAnimator animator(&scene);
        for (long clockMs : {0L, 40L, 1000L, 123456L}) {
            animator.evaluateAnimation(25, clockMs);
            if (scene.mRootNode) paletteForEveryNode(animator, scene.mRootNode);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!render::modelTextProblem(reinterpret_cast<const char*>(data), size).empty()) return 0;
    // The astronaut's flags for half the inputs, the scenery's for the rest.
    const bool skinned = size % 2 == 1;
    // Assimp's parsers read a file with a terminating NUL after it, as its
    // file reader leaves it; a bare memory block has none (and reading past
    // it would be the harness's fault, not the game's).
    const std::string file(reinterpret_cast<const char*>(data), size);
    Assimp::Importer importer;
    const aiScene* scene =
        importer.ReadFileFromMemory(file.c_str(), file.size(), skinned ? kAstronautFlags : kSceneryFlags, "dae");
    if (!scene) return 0;
    if (!render::importedSceneProblem(*scene, skinned).empty()) return 0;
    useScene(*scene, skinned);
    return 0;
}
