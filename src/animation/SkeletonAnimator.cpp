/*
 * Samples key-frame channels at a looped time, writes the results into a tree that mirrors the
 * imported nodes, and combines that tree's transforms into bone matrices. The constructor maps
 * bones to nodes and builds the tree. After that, evaluateAnimation sets the pose and bonePalette
 * or boneMatricesFor reads it, so evaluation has to come first in a frame. Channel samples and
 * bone matrices share transforms_, so what boneMatricesFor returns holds only until the next call
 * that refills it.
 */
#include "animation/SkeletonAnimator.h"

#include <assimp/anim.h>
#include <assimp/scene.h>

#include <cmath>
#include <cstring>

namespace quorvel::animation {

namespace {

// The index of the last key whose successor lies later than time (or the
// last key), resuming from the cached index unless time went backwards.
template <typename Key>
unsigned findKey(const Key* keys, unsigned count, unsigned cached, double time, double lastTime) {
    // When the animation loops, time drops below the last time and the search restarts at key 0.
    // With keys at 0, 10 and 20 and time 12, it stops at index 1.
    unsigned f = time >= lastTime ? cached : 0;
    if (f >= count) f = 0;
    while (f + 1 < count && keys[f + 1].mTime <= time) ++f;
    return f;
}

// Ticks from key f to the next one, wrapping from the last key to the first
// across the end of the animation.
template <typename Key>
double spanToNext(const Key* keys, unsigned count, unsigned f, double duration) {
    const unsigned next = (f + 1) % count;
    // With keys at 0, 10 and 20 and a duration of 30, the last key gives 0 - 20 = -20, and adding
    // 30 makes 10 ticks. A single key is its own successor and gives 0.
    double diff = keys[next].mTime - keys[f].mTime;
    if (diff < 0) diff += duration;
    return diff;
}

// Builds translation * rotation * scaling: multiplying each rotation column by its axis's factor
// applies the scale first, and the fourth column moves the result last.
aiMatrix4x4 composeTransform(const aiVector3D& position, const aiQuaternion& rotation, const aiVector3D& scaling) {
    const aiMatrix3x3 r = rotation.GetMatrix();
    aiMatrix4x4 m(r);
    m.a1 *= scaling.x, m.b1 *= scaling.x, m.c1 *= scaling.x;
    m.a2 *= scaling.y, m.b2 *= scaling.y, m.c2 *= scaling.y;
    m.a3 *= scaling.z, m.b3 *= scaling.z, m.c3 *= scaling.z;
    m.a4 = position.x, m.b4 = position.y, m.c4 = position.z;
    return m;
}

// Assimp's matrix is indexed row first and Mat4::at column first, so swapping the indices changes
// the storage order but not the transform.
Mat4 toColumnMajor(const aiMatrix4x4& m) {
    Mat4 out(0.0f);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) out.at(column, row) = m[row][column];
    return out;
}

}  // namespace

SkeletonAnimator::SkeletonAnimator(const aiScene* scene) : scene_(scene) {
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        for (unsigned b = 0; b < mesh->mNumBones; ++b) {
            const aiBone* bone = mesh->mBones[b];
            // A bone that matches no node is stored as null, for which globalTransformOf later
            // gives the identity.
            boneNodeMap_[bone->mName.data] = findNode(scene->mRootNode, bone->mName.data);
        }
    }
    selectAnimation();
}

void SkeletonAnimator::selectAnimation() {
    // The index leaves -1 only when the scene has an animation; without one the tree stays empty
    // and a later call tries again.
    if (currentAnimationIndex_ == 0) return;
    root_.reset();
    lastKeys_.clear();
    nodeMap_.clear();
    if (!scene_->mAnimations || scene_->mNumAnimations == 0) return;

    // Set before the tree is built, because buildNode matches node names against the current
    // animation's channels.
    currentAnimationIndex_ = 0;
    currentAnimation_ = scene_->mAnimations[0];
    if (scene_->mRootNode) root_ = buildNode(scene_->mRootNode, nullptr);
    lastKeys_.assign(3 * static_cast<size_t>(currentAnimation_->mNumChannels), 0);
}

std::unique_ptr<SkeletonNode> SkeletonAnimator::buildNode(const aiNode* node, SkeletonNode* parent) {
    auto made = std::make_unique<SkeletonNode>();
    made->name.assign(node->mName.data, node->mName.length);
    made->parent = parent;
    made->localTransform = node->mTransformation;
    // The raw pointer stays valid when the unique_ptr moves into the parent's list, since the node
    // itself stays where it is.
    nodeMap_[node] = made.get();
    computeGlobalTransform(made.get());

    if (currentAnimationIndex_ >= 0 && static_cast<unsigned>(currentAnimationIndex_) < scene_->mNumAnimations) {
        for (unsigned c = 0; c < currentAnimation_->mNumChannels; ++c) {
            const aiString& channelNode = currentAnimation_->mChannels[c]->mNodeName;
            // Comparing lengths first keeps memcmp inside both names. The first matching channel
            // wins.
            if (channelNode.length == made->name.size() &&
                std::memcmp(channelNode.data, made->name.data(), channelNode.length) == 0) {
                made->channelIndex = static_cast<int>(c);
                break;
            }
        }
    }
    for (unsigned c = 0; c < node->mNumChildren; ++c) made->children.push_back(buildNode(node->mChildren[c], made.get()));
    return made;
}

// Searches depth-first, a node before its children, so the first match in that order wins when
// names repeat.
const aiNode* SkeletonAnimator::findNode(const aiNode* node, const char* name) {
    if (!node) return nullptr;
    if (std::strcmp(node->mName.data, name) == 0) return node;
    for (unsigned c = 0; c < node->mNumChildren; ++c)
        if (const aiNode* found = findNode(node->mChildren[c], name)) return found;
    return nullptr;
}

// Puts each ancestor's local transform on the left: node N under A under root R gets R * A * N.
// Only the ancestors' local transforms are read, so those must be current before the call.
void SkeletonAnimator::computeGlobalTransform(SkeletonNode* node) {
    node->globalTransform = node->localTransform;
    for (const SkeletonNode* a = node->parent; a; a = a->parent)
        node->globalTransform = a->localTransform * node->globalTransform;
}

void SkeletonAnimator::evaluateAnimation(double ticksPerSecond, long clockMs) {
    const aiAnimation* animation = currentAnimation_;
    // Leaves the pose as it is, and keeps a zero duration away from fmod, which would give NaN.
    if (!animation || animation->mDuration <= 0) return;

    const double seconds = clockMs / 1000.0;
    const double factor = ticksPerSecond != 0 ? ticksPerSecond : 1.0;
    const double duration = animation->mDuration;
    // At 25 ticks per second, 3000 ms is 75 ticks; a duration of 50 folds that to 25.
    const double time = std::fmod(factor * seconds, duration);

    // The array may still have the size of the last mesh's bone list. Its old values do not
    // matter, as each channel's entry is overwritten below.
    transforms_.resize(animation->mNumChannels, identity_);
    for (unsigned j = 0; j < animation->mNumChannels; ++j) {
        const aiNodeAnim* channel = animation->mChannels[j];

        aiVector3D position(0, 0, 0);
        if (channel->mNumPositionKeys > 0) {
            const aiVectorKey* keys = channel->mPositionKeys;
            const unsigned count = channel->mNumPositionKeys;
            const unsigned f = findKey(keys, count, lastKeys_[3 * j], time, lastTime_);
            const double diff = spanToNext(keys, count, f, duration);
            position = keys[f].mValue;
            // A zero span has nothing to blend and would divide by zero, so the key's own value
            // stands. Otherwise keys at 10 and 20 with time 12.5 give t = 0.25.
            if (diff > 0) {
                const float t = static_cast<float>((time - keys[f].mTime) / diff);
                position = keys[f].mValue + (keys[(f + 1) % count].mValue - keys[f].mValue) * t;
            }
            lastKeys_[3 * j] = f;
        }

        aiQuaternion rotation(1, 0, 0, 0);
        if (channel->mNumRotationKeys > 0) {
            const aiQuatKey* keys = channel->mRotationKeys;
            const unsigned count = channel->mNumRotationKeys;
            const unsigned f = findKey(keys, count, lastKeys_[3 * j + 1], time, lastTime_);
            const double diff = spanToNext(keys, count, f, duration);
            rotation = keys[f].mValue;
            if (diff > 0) {
                const float t = static_cast<float>((time - keys[f].mTime) / diff);
                // Spherical interpolation keeps the quaternion at unit length; a plain blend like
                // the position's would distort the rotation matrix.
                aiQuaternion::Interpolate(rotation, keys[f].mValue, keys[(f + 1) % count].mValue, t);
            }
            lastKeys_[3 * j + 1] = f;
        }

        aiVector3D scaling(1, 1, 1);
        if (channel->mNumScalingKeys > 0) {
            const unsigned f = findKey(channel->mScalingKeys, channel->mNumScalingKeys, lastKeys_[3 * j + 2],
                                       time, lastTime_);
            scaling = channel->mScalingKeys[f].mValue;  // held, not interpolated
            lastKeys_[3 * j + 2] = f;
        }

        transforms_[j] = composeTransform(position, rotation, scaling);
    }
    // Stored after the loop, because each findKey call above needs the previous evaluation's time.
    lastTime_ = time;
    if (root_) updateTransforms(root_.get(), transforms_);
}

void SkeletonAnimator::updateTransforms(SkeletonNode* node, const std::vector<aiMatrix4x4>& channelTransforms) {
    if (node->channelIndex != -1) {
        // Stops the descent too, so this node and everything below it keep their old pose.
        if (static_cast<size_t>(node->channelIndex) >= channelTransforms.size()) return;
        node->localTransform = channelTransforms[static_cast<size_t>(node->channelIndex)];
    }
    // Needed even for a node without a channel, since an ancestor may have moved. Parents come
    // before children, so the walk upwards meets local transforms that are already updated.
    computeGlobalTransform(node);
    for (auto& child : node->children) updateTransforms(child.get(), channelTransforms);
}

SkeletonNode* SkeletonAnimator::nodeFor(const aiNode* node) const {
    const auto found = nodeMap_.find(node);
    return found == nodeMap_.end() ? nullptr : found->second;
}

const aiMatrix4x4& SkeletonAnimator::globalTransformOf(const aiNode* node) const {
    const SkeletonNode* skeletonNode = nodeFor(node);
    return skeletonNode ? skeletonNode->globalTransform : identity_;
}

std::vector<aiMatrix4x4>& SkeletonAnimator::boneMatricesFor(const aiNode* node, unsigned meshNumber) {
    if (meshNumber >= node->mNumMeshes) return transforms_;
    const unsigned sceneMesh = node->mMeshes[meshNumber];
    if (sceneMesh >= scene_->mNumMeshes) return transforms_;
    const aiMesh* mesh = scene_->mMeshes[sceneMesh];

    // Overwriting the channel samples loses nothing: evaluateAnimation has already copied them
    // into the tree.
    for (aiMatrix4x4& m : transforms_) m = identity_;
    transforms_.resize(mesh->mNumBones, identity_);

    // A singular node transform gives NaN everywhere, as the inverse does.
    const aiMatrix4x4 inverse = aiMatrix4x4(globalTransformOf(node)).Inverse();
    for (unsigned a = 0; a < mesh->mNumBones; ++a) {
        const aiBone* bone = mesh->mBones[a];
        const aiNode* boneNode = boneNodeMap_[bone->mName.data];
        // Read from the right: the offset matrix takes a vertex from mesh space to bone space, the
        // bone node's transform poses it in the scene, and the inverse brings it into the mesh
        // node's space.
        transforms_[a] = inverse * globalTransformOf(boneNode) * bone->mOffsetMatrix;
    }
    return transforms_;
}

void SkeletonAnimator::bonePalette(const aiNode* node, unsigned meshNumber, Mat4 (&palette)[kMaxBones]) {
    for (Mat4& m : palette) m = Mat4();
    // Checked here as well as in boneMatricesFor, because the mesh is looked up before that call.
    if (meshNumber >= node->mNumMeshes || node->mMeshes[meshNumber] >= scene_->mNumMeshes) return;
    const aiMesh* mesh = scene_->mMeshes[node->mMeshes[meshNumber]];
    if (mesh->mNumBones == 0) return;
    const std::vector<aiMatrix4x4>& bones = boneMatricesFor(node, meshNumber);
    // Stops at the smaller count: a mesh of 75 bones fills the 60 entries and its other bones are
    // left out.
    for (unsigned k = 0; k < mesh->mNumBones && k < static_cast<unsigned>(kMaxBones); ++k)
        palette[k] = toColumnMajor(bones[k]);
}

}  // namespace quorvel::animation
