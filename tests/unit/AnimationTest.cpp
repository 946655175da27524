// Sampling the astronaut's animation and building its bone matrices, on small
// hand-made scenes: key search and interpolation, wrap-around at the end of
// the loop, the bone palette limit, and the per-vertex bone weights.
#include <gtest/gtest.h>

#include <assimp/scene.h>

#include <cmath>
#include <vector>

#include "animation/BoneWeights.h"
#include "animation/SkeletonAnimator.h"

namespace quorvel::animation {
namespace {

// A scene: root -> "body" -> "arm", one animation whose channel animates
// "arm", and one mesh on "body" with `bones` bones all named "arm".
struct SceneBuilder {
    // Plain pointers into the tree, kept so that tests can change nodes and look them up. The
    // constructor hangs each of them into the scene, which then owns them.
    aiScene* scene = new aiScene();
    aiNode* body = new aiNode("body");
    aiNode* arm = new aiNode("arm");
    aiNodeAnim* channel = new aiNodeAnim();

    // Duration is in ticks. Giving all bones the same node name lets a test ask for many bones
    // without building many nodes.
    explicit SceneBuilder(double duration, unsigned bones = 1) {
        scene->mRootNode = new aiNode("root");
        aiNode* rootChildren[] = {body};
        // addChildren copies the pointers and sets each child's parent, so the array itself may
        // live on the stack.
        scene->mRootNode->addChildren(1, rootChildren);
        aiNode* bodyChildren[] = {arm};
        body->addChildren(1, bodyChildren);

        auto* animation = new aiAnimation();
        animation->mDuration = duration;
        animation->mNumChannels = 1;
        animation->mChannels = new aiNodeAnim*[1]{channel};
        // The channel is tied to its node by name alone, so this must match the name given to arm.
        channel->mNodeName = aiString("arm");
        scene->mNumAnimations = 1;
        scene->mAnimations = new aiAnimation*[1]{animation};

        auto* mesh = new aiMesh();
        mesh->mNumVertices = 1;
        mesh->mNumBones = bones;
        // Arrays in the scene come from new[], because Assimp's destructors release them with
        // delete[]. The bones keep their default identity offset and have no weights.
        mesh->mBones = new aiBone*[bones];
        for (unsigned b = 0; b < bones; ++b) {
            mesh->mBones[b] = new aiBone();
            mesh->mBones[b]->mName = aiString("arm");
        }
        scene->mNumMeshes = 1;
        scene->mMeshes = new aiMesh*[1]{mesh};
        body->mNumMeshes = 1;
        // A node refers to meshes by their index in the scene's list, so 0 here is the one mesh
        // added above.
        body->mMeshes = new unsigned[1]{0};
    }
    // Deleting the scene also deletes its nodes, mesh, bones, animation, channel and key arrays.
    // An animator made from the scene must not be used afterwards.
    ~SceneBuilder() { delete scene; }

    // Copies the keys into an array the channel owns. Keys are given in ascending time, in ticks,
    // and each test calls this at most once per builder.
    void positionKeys(std::vector<aiVectorKey> keys) {
        channel->mNumPositionKeys = static_cast<unsigned>(keys.size());
        channel->mPositionKeys = new aiVectorKey[keys.size()];
        std::copy(keys.begin(), keys.end(), channel->mPositionKeys);
    }
    void rotationKeys(std::vector<aiQuatKey> keys) {
        channel->mNumRotationKeys = static_cast<unsigned>(keys.size());
        channel->mRotationKeys = new aiQuatKey[keys.size()];
        std::copy(keys.begin(), keys.end(), channel->mRotationKeys);
    }
    void scalingKeys(std::vector<aiVectorKey> keys) {
        channel->mNumScalingKeys = static_cast<unsigned>(keys.size());
        channel->mScalingKeys = new aiVectorKey[keys.size()];
        std::copy(keys.begin(), keys.end(), channel->mScalingKeys);
    }
};

// Reads the arm's pose relative to its parent as the last evaluateAnimation call left it. The
// reference points into the animator's own node.
const aiMatrix4x4& armPose(const SkeletonAnimator& animator, const SceneBuilder& built) {
    return animator.nodeFor(built.arm)->localTransform;
}

// Milliseconds after which the clock reads `ticks` at half a tick per second.
long atTicks(double ticks) { return static_cast<long>(ticks * 2000); }

// 30000 ms at half a tick per second is 15 ticks, which wraps to 5 in a loop of 10. A rate of 0 is
// taken as one tick per second, so 3000 ms gives 3.
TEST(EvaluateAnimation, LoopsOverTheDurationAtHalfATickPerSecond) {
    SceneBuilder built(10);
    built.positionKeys({{0, aiVector3D(0, 0, 0)}, {10, aiVector3D(10, 0, 0)}});
    SkeletonAnimator animator(built.scene);
    animator.evaluateAnimation(0.5, 30000);
    EXPECT_DOUBLE_EQ(animator.lastTime(), 5.0) << "fmod(15, 10)";
    animator.evaluateAnimation(0, 3000);
    EXPECT_DOUBLE_EQ(animator.lastTime(), 3.0) << "zero ticks per second means one";
}

// With the last key at 10 and a duration of 12, the way back to the first key takes 2 ticks. Tick
// 11 is halfway along it, so x is 5.
TEST(EvaluateAnimation, InterpolatesPositionsAndWrapsBackToTheFirstKey) {
    SceneBuilder built(12);
    built.positionKeys({{0, aiVector3D(0, 0, 0)}, {10, aiVector3D(10, 0, 0)}});
    SkeletonAnimator animator(built.scene);
    const struct {
        double ticks;
        float x;
    } cases[] = {{2.5, 2.5f}, {11, 5.0f}, {1, 1.0f} /* time went back: search restarts */};
    // One animator runs through all the rows, so their order matters: going from 11 back to 1 is
    // what makes a key search that continues from the last position start over.
    for (const auto& c : cases) {
        animator.evaluateAnimation(0.5, atTicks(c.ticks));
        // aiMatrix4x4 names rows by letter and columns by number, so a4 is the x translation.
        EXPECT_NEAR(armPose(animator, built).a4, c.x, 1e-4) << "at tick " << c.ticks;
    }
}

// The blend spans the time left in the loop, 10 - 9 = 1 tick. At 9.5 half of it has passed, so x
// is 9 * 0.5 = 4.5.
TEST(EvaluateAnimation, TheLastKeyBlendsIntoTheFirstOverTheRestOfTheLoop) {
    SceneBuilder built(10);
    built.positionKeys({{0, aiVector3D(0, 0, 0)}, {9, aiVector3D(9, 0, 0)}});
    SkeletonAnimator animator(built.scene);
    animator.evaluateAnimation(0.5, atTicks(9.5));
    EXPECT_NEAR(armPose(animator, built).a4, 4.5, 1e-4) << "halfway from 9 back to 0 over one tick";
}

// Scale jumps at its key: 9.9 still shows the key at 0, and 10.1 shows the key at 10.
// Interpolation would give about 1.99 at 9.9. With no rotation in the scene, a1 is the x scale
// itself.
TEST(EvaluateAnimation, ScalingHoldsItsKeyWithoutInterpolation) {
    SceneBuilder built(20);
    built.scalingKeys({{0, aiVector3D(1, 1, 1)}, {10, aiVector3D(2, 2, 2)}});
    SkeletonAnimator animator(built.scene);
    animator.evaluateAnimation(0.5, atTicks(9.9));
    EXPECT_FLOAT_EQ(armPose(animator, built).a1, 1);
    animator.evaluateAnimation(0.5, atTicks(10.1));
    EXPECT_FLOAT_EQ(armPose(animator, built).a1, 2);
}

TEST(EvaluateAnimation, OppositeQuaternionsInterpolateWithoutADetour) {
    SceneBuilder built(10);
    // The angle is 0.5 radians about z.
    const aiQuaternion quarterTurn(aiVector3D(0, 0, 1), 0.5f);
    aiQuaternion negated = quarterTurn;
    // A quaternion and its negative describe the same rotation. Blending must flip one sign first,
    // or the halfway pose would differ from the two equal ends.
    negated.w = -negated.w, negated.x = -negated.x, negated.y = -negated.y, negated.z = -negated.z;
    built.rotationKeys({{0, quarterTurn}, {5, negated}});
    SkeletonAnimator animator(built.scene);
    animator.evaluateAnimation(0.5, atTicks(2.5));
    const aiMatrix4x4 expected(quarterTurn.GetMatrix());
    const aiMatrix4x4& pose = armPose(animator, built);
    // Just the 3 x 3 rotation part is compared.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(pose[r][c], expected[r][c], 1e-5);
}

// A time modulo 0 is NaN, so a duration of 0 has to be handled apart. The key at x = 7 would show
// if it were applied; the arm keeps its own transform instead.
TEST(EvaluateAnimation, WithoutADurationNothingMoves) {
    SceneBuilder built(0);
    built.positionKeys({{0, aiVector3D(7, 0, 0)}});
    SkeletonAnimator animator(built.scene);
    animator.evaluateAnimation(0.5, 5000);
    EXPECT_FLOAT_EQ(armPose(animator, built).a4, 0);
}

// The arm's key gives x = 1 and its parent's transform gives y = 3. The global transform is parent
// times local, so it must show both.
TEST(SkeletonTree, NodesFindTheirChannelAndChildrenComposeTheirParents) {
    SceneBuilder built(10);
    aiMatrix4x4::Translation(aiVector3D(0, 3, 0), built.body->mTransformation);
    built.positionKeys({{0, aiVector3D(1, 0, 0)}});
    SkeletonAnimator animator(built.scene);
    EXPECT_EQ(animator.nodeFor(built.arm)->channelIndex, 0);
    // -1 marks a node that no channel animates; such a node keeps the transform stored in the
    // scene.
    EXPECT_EQ(animator.nodeFor(built.body)->channelIndex, -1);
    animator.evaluateAnimation(0.5, 1000);
    const aiMatrix4x4& global = animator.nodeFor(built.arm)->globalTransform;
    EXPECT_FLOAT_EQ(global.a4, 1);
    EXPECT_FLOAT_EQ(global.b4, 3);
}

// The deeper twin sits under the first child and the other directly under root. A breadth-first
// search would return the shallow one. Root is on the stack, and its destructor deletes the nodes
// below it.
TEST(SkeletonTree, FindNodeReturnsTheFirstOfTwoNamesakesDepthFirst) {
    aiNode root("root");
    aiNode* a = new aiNode("a");
    aiNode* deep = new aiNode("twin");
    aiNode* shallow = new aiNode("twin");
    aiNode* aChildren[] = {deep};
    a->addChildren(1, aChildren);
    aiNode* rootChildren[] = {a, shallow};
    root.addChildren(2, rootChildren);
    EXPECT_EQ(SkeletonAnimator::findNode(&root, "twin"), deep);
    EXPECT_EQ(SkeletonAnimator::findNode(&root, "none"), nullptr);
}

TEST(BonePalette, OnlyTheFirstSixtyBonesReachTheShader) {
    SceneBuilder built(10, 64);
    built.positionKeys({{0, aiVector3D(2, 0, 0)}});
    SkeletonAnimator animator(built.scene);
    animator.evaluateAnimation(0.5, 0);
    // The animator builds a matrix for each of the 64 bones; the cut to kMaxBones happens when the
    // palette is filled. The array below has room for just that many, so writing more would run
    // past its end.
    EXPECT_EQ(animator.boneMatricesFor(built.body, 0).size(), 64u);
    Mat4 palette[kMaxBones];
    animator.bonePalette(built.body, 0, palette);
    // All bones are named after the arm, so each must carry its translation of 2. Mat4 is stored
    // by columns, which puts the x translation at index 12, where Assimp's row order has a4.
    for (const Mat4& bone : palette) EXPECT_FLOAT_EQ(bone.m[12], 2) << "translation in column 3";
}

// Bone matrices start with the inverse of the mesh node's transform, and Assimp fills the inverse
// of a singular matrix with NaN. The matrices can be asked for before any call to
// evaluateAnimation.
TEST(BonePalette, ASingularMeshNodeMakesEveryBoneNaN) {
    SceneBuilder built(10);
    built.body->mTransformation = aiMatrix4x4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    SkeletonAnimator animator(built.scene);
    EXPECT_TRUE(std::isnan(animator.boneMatricesFor(built.body, 0)[0].a1));
}

// The body node has one mesh, number 0, so 3 is out of range. The palette must still hold usable
// matrices: 1 on the diagonal and no translation.
TEST(BonePalette, AMeshNumberOutsideTheNodeLeavesIdentities) {
    SceneBuilder built(10);
    SkeletonAnimator animator(built.scene);
    Mat4 palette[kMaxBones];
    animator.bonePalette(built.body, 3, palette);
    EXPECT_EQ(palette[0].m[0], 1);
    EXPECT_EQ(palette[0].m[12], 0);
}

TEST(BoneWeights, GathersUpToFourInfluencesPerVertexInOrder) {
    aiMesh mesh;
    mesh.mNumVertices = 2;
    const unsigned boneCount = 10;
    mesh.mNumBones = boneCount;
    mesh.mBones = new aiBone*[boneCount];
    for (unsigned b = 0; b < boneCount; ++b) mesh.mBones[b] = new aiBone();
    // Adds one weight to a bone by growing its array by one. The old count serves as the index of
    // the new entry and is raised in the same statement. Deleting the null array of a bone without
    // weights is harmless.
    auto influence = [&](unsigned bone, unsigned vertex, float weight) {
        aiBone* target = mesh.mBones[bone];
        auto* grown = new aiVertexWeight[target->mNumWeights + 1];
        std::copy(target->mWeights, target->mWeights + target->mNumWeights, grown);
        grown[target->mNumWeights++] = aiVertexWeight(vertex, weight);
        delete[] target->mWeights;
        target->mWeights = grown;
    };
    influence(2, 0, 0.5f);
    influence(7, 0, 0.3f);
    influence(9, 0, 0.2f);

    BoneWeightArrays arrays;
    ASSERT_TRUE(gatherBoneWeights(mesh, arrays));
    // Each vertex has four slots in a row: vertex 0 fills slots 0 to 3 and vertex 1 slots 4 to 7.
    // Unused slots hold weight 0, so their bone number 0 has no effect.
    EXPECT_EQ(arrays.weights, (std::vector<float>{0.5f, 0.3f, 0.2f, 0, 0, 0, 0, 0}));
    EXPECT_EQ(arrays.indices, (std::vector<float>{2, 7, 9, 0, 0, 0, 0, 0}));

    // The weights of vertex 0 now add up to 1.1 and are still accepted: the number of influences
    // decides, not their sum.
    influence(0, 0, 0.1f);
    ASSERT_TRUE(gatherBoneWeights(mesh, arrays)) << "four is still fine";
    influence(1, 0, 0.1f);
    EXPECT_FALSE(gatherBoneWeights(mesh, arrays)) << "a fifth influence refuses the model";
}

}  // namespace
}  // namespace quorvel::animation
