// Astronaut: the player's character, a skinned and animated figure falling
// towards the Earth, and the one body in the world the obstacles can hit.
//
// The player never pushes the body with forces. Each update moves it to the
// place the steering keys have reached (ActorRules.h: steer), spins it with
// the fall, and draws the model at 0.002 of that place, tilted 65 degrees and
// turning about its own up axis; the body's simulated orientation never
// reaches the drawing. The body is there to produce contacts with asteroids
// and satellites, which the game turns into collision cues.
//
// The model is drawn with the animation program: every draw samples the
// file's first animation at the play time the updates have counted (half an
// animation tick per second, looping), poses the skeleton and uploads a
// palette of 60 bone matrices per mesh before the draw call. Only an update
// moves that time on, so whatever halts play holds the pose. A file without
// animation is drawn in its bind pose, at its model matrix.
#pragma once

#include <cstdint>
#include <memory>

#include "animation/AnimationClock.h"
#include "animation/BoneWeights.h"
#include "animation/SkeletonAnimator.h"
#include "physics/ActorRules.h"
#include "render/ClassBounds.h"
#include "render/MeshBuffers.h"
#include "scene/SceneObject.h"

class btBoxShape;
class btDiscreteDynamicsWorld;
struct aiNode;
struct aiScene;

namespace quorvel::render {
class ShaderProgram;
}

namespace quorvel::scene {

class Astronaut final : public SceneObject {
public:
    // Imports "Models/AstronautTextureBones.dae" with its bones and keeps the
    // scene for the skeleton; drawn with program (the animation program) and
    // render::kAstronautUnit. The matrix stays in place until the first update.
    Astronaut(const Mat4& model, render::ShaderProgram* program);
    // Releases the skeleton, the weights and the collision shape; the mesh
    // and the kept scene belong to the resource cache, the body to teardown.
    ~Astronaut() override;

    // One pass of steering for the direction code, then the body's place and
    // spin, the drawn matrix and the animation's time. dt in seconds;
    // fallSpeed the player's level.
    void update(double dt, int direction, float fallSpeed) override;
    // The skinned draw; the caller has made the animation program current
    // and set everything but "modelMatrix" and "boneMatrices".
    void draw() override;
    btRigidBody* rigidBody() override { return body; }
    render::BoundingBox& boundingBox() override { return bounds.computeBox(); }

    // Uploads one 60-matrix palette to "boneMatrices" per mesh of node, then
    // recurses into its children; identity palettes for meshes without bones
    // or without an animation.
    virtual void uploadBoneMatrices(const aiNode* node);
    // Builds the box body at (x, y, z), physics units, tilted 65 degrees
    // about x, and adds it to the world. Gravity acts on it between updates.
    virtual void createRigidBody(float x, float y, float z, btDiscreteDynamicsWorld* world);
    // The box at the body's current origin with the model's size at 0.002.
    virtual render::BoundingBox worldBoundingBox();
    virtual void accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max);

    // The bone buffers of the drawn mesh (0 when it has no bones).
    GLuint weightBuffer() const { return mesh.extraBuffers.size() > 0 ? mesh.extraBuffers[0] : 0; }
    GLuint boneIndexBuffer() const { return mesh.extraBuffers.size() > 1 ? mesh.extraBuffers[1] : 0; }

    btBoxShape* collisionShape = nullptr;  // owned; deleted by the destructor
    float mass = 0;                        // 1 once the body exists
    // Owned; teardown takes it out of the world and deletes it
    // (physics::releaseBody) before deleting the astronaut.
    btRigidBody* body = nullptr;
    float turnAngle = 0;                   // degrees about the model's own up axis
    std::unique_ptr<animation::SkeletonAnimator> animator;  // owned; null without animation
    int spinLevel = physics::kMinSpinLevel;                 // 10..500, K and M
    render::MeshBuffers mesh;  // borrowed from the resource cache; extra buffers: bone weights, bone indices
    // Owned; the last skinned mesh's, filled only by the construction that
    // imported the file (later ones borrow the buffers made from it).
    std::unique_ptr<animation::BoneWeightArrays> boneWeights;
    const aiScene* scene = nullptr;  // the resource cache's; read by the animator every draw

    // The game's steering values (one astronaut), physics units, from 0.
    static float lateralOffset;
    static float verticalOffset;
    static float diveDepth;
    static render::ClassBounds bounds;  // model units, last mesh only

    // Animation time: the play of the round so far, moved on by each update
    // and read by each draw (milliseconds, as the ghost's track keeps it).
    static animation::AnimationClock animationClock;
    static int32_t animationClockMs;
    // Animation ticks per second of play.
    static constexpr double kTicksPerSecond = 0.5;
};

}  // namespace quorvel::scene
