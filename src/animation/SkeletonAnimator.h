// SkeletonAnimator: plays the astronaut's first key-frame animation on a copy
// of its model's node tree and turns the pose into bone matrices.
//
// The imported scene stays alive beside the animator: nodes, bones, offset
// matrices and animation channels are read from it directly every frame.
// The pose is a function of time alone (milliseconds since the first
// animated draw, at a fixed rate in ticks per second, looping over the
// animation's duration); `lastKeys` only lets each channel's key search
// resume where the previous frame left it.
//
// Matrices here are Assimp's: row-major storage, translation in the last
// column, acting on column vectors; A * B applies B first.
#pragma once

#include <assimp/matrix4x4.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/Math.h"

struct aiAnimation;
struct aiNode;
struct aiScene;

namespace quorvel::animation {

// The number of bone matrices the animation program receives.
constexpr int kMaxBones = 60;

struct SkeletonNode {
    std::string name;
    SkeletonNode* parent = nullptr;
    std::vector<std::unique_ptr<SkeletonNode>> children;  // owned, in file order
    aiMatrix4x4 localTransform;   // the file's, until a channel replaces it
    aiMatrix4x4 globalTransform;  // root-to-node product
    int channelIndex = -1;        // channel of the current animation animating this node
};

class SkeletonAnimator {
public:
    // Builds the bone-to-node map for every bone of every mesh and selects
    // animation 0. The scene must outlive the animator.
    explicit SkeletonAnimator(const aiScene* scene);

    // Makes animation 0 current (again): rebuilds the node tree and the key
    // caches. Does nothing when it is already current.
    void selectAnimation();

    // Samples the current animation at the time given by clockMs and brings
    // the node tree to that pose. ticksPerSecond 0 means 1.
    void evaluateAnimation(double ticksPerSecond, long clockMs);

    // Writes the channel transforms into the tree below node, recomputing
    // the global transforms top-down.
    void updateTransforms(SkeletonNode* node, const std::vector<aiMatrix4x4>& channelTransforms);

    // One matrix per bone of the given mesh of the node: the bone's pose in
    // the node's mesh space. Returns the scratch array; unchanged when the
    // mesh number names no mesh.
    std::vector<aiMatrix4x4>& boneMatricesFor(const aiNode* node, unsigned meshNumber);

    // The palette of one mesh in the game's column-major layout: identity
    // everywhere but the first min(bones, 60) entries.
    void bonePalette(const aiNode* node, unsigned meshNumber, Mat4 (&palette)[kMaxBones]);

    static const aiNode* findNode(const aiNode* node, const char* name);
    static void computeGlobalTransform(SkeletonNode* node);

    const aiScene* scene() const { return scene_; }
    SkeletonNode* root() const { return root_.get(); }
    const aiAnimation* currentAnimation() const { return currentAnimation_; }
    double lastTime() const { return lastTime_; }
    // The node of the tree made from an imported node, or null.
    SkeletonNode* nodeFor(const aiNode* node) const;

private:
    std::unique_ptr<SkeletonNode> buildNode(const aiNode* node, SkeletonNode* parent);
    const aiMatrix4x4& globalTransformOf(const aiNode* node) const;

    std::map<const aiNode*, SkeletonNode*> nodeMap_;  // every node of the tree
    // Keyed by the address of each bone's name text, not the text: bones of
    // the same name in two meshes are two keys.
    std::map<const char*, const aiNode*> boneNodeMap_;
    double lastTime_ = 0;
    std::vector<unsigned> lastKeys_;  // position, rotation, scaling key per channel
    std::vector<aiMatrix4x4> transforms_;  // scratch: channel transforms, then bone matrices
    const aiMatrix4x4 identity_;
    const aiScene* scene_;
    std::unique_ptr<SkeletonNode> root_;
    int currentAnimationIndex_ = -1;
    const aiAnimation* currentAnimation_ = nullptr;
};

}  // namespace quorvel::animation
