#include "scene/Astronaut.h"

#include <assimp/scene.h>
#include <btBulletDynamicsCommon.h>

#include "animation/BoneBuffers.h"
#include "physics/BoxBody.h"
#include "render/ModelCatalog.h"
#include "render/TextureSlots.h"
#include "render/Uniforms.h"

namespace quorvel::scene {

namespace {
// The body starts tilted like the drawn model: 65 degrees about x (radians).
constexpr float kStartTiltRadians = 1.13446f;
}  // namespace

float Astronaut::lateralOffset = 0;
float Astronaut::verticalOffset = 0;
float Astronaut::diveDepth = 0;
render::ClassBounds Astronaut::bounds;
animation::AnimationClock Astronaut::animationClock;
int32_t Astronaut::animationClockMs = 0;

Astronaut::Astronaut(const Mat4& model, render::ShaderProgram* program) : SceneObject(model) {
    textureUnit = render::kAstronautUnit;
    mesh.program = program;
    cullingSlack = 0.5f;  // the free-fall pose swings the limbs out of the bind pose
    const render::MeshHook boneBuffers = [this](const aiMesh& m, render::MeshBuffers& buffers) {
        if (!m.mBones || m.mNumBones == 0) return;
        boneWeights = std::make_unique<animation::BoneWeightArrays>();
        animation::buildBoneBuffers(m, buffers, *boneWeights);
    };
    scene = importModel(render::models::kAstronaut, mesh, &bounds, boneBuffers);
    if (scene && scene->mNumMeshes > 0 && scene->mAnimations && scene->mNumAnimations > 0)
        animator = std::make_unique<animation::SkeletonAnimator>(scene);
}

Astronaut::~Astronaut() {
    delete collisionShape;  // teardown has taken the body out of the world
}

void Astronaut::createRigidBody(float x, float y, float z, btDiscreteDynamicsWorld* world) {
    const float w = bounds.boundsMax.x - bounds.boundsMin.x;
    const float h = bounds.boundsMax.y - bounds.boundsMin.y;
    physics::BoxBodyRecipe recipe;
    // The second half extent repeats the width; the model's depth is not used.
    recipe.halfX = 0.5f * w, recipe.halfY = 0.5f * w, recipe.halfZ = 0.5f * h;
    recipe.x = x, recipe.y = y, recipe.z = z;
    recipe.axisX = 1, recipe.axisY = 0, recipe.axisZ = 0;
    recipe.angleRadians = kStartTiltRadians;
    recipe.group = physics::collision::kAstronautGroup;
    recipe.mask = physics::collision::kAstronautMask;
    const physics::BoxBody made = physics::createBoxBody(recipe, world);
    collisionShape = made.collisionShape;
    mass = made.mass;
    body = made.body;
    // Nothing else is set: gravity pulls the body between updates, which
    // put it back where the steering says.
}

void Astronaut::update(double dt, int direction, float fallSpeed) {
    physics::SteeringState steering{lateralOffset, verticalOffset, diveDepth, spinLevel};
    physics::steer(steering, direction, dt);
    lateralOffset = steering.lateralOffset;
    verticalOffset = steering.verticalOffset;
    diveDepth = steering.diveDepth;
    spinLevel = steering.spinLevel;

    const Vec3 origin(lateralOffset, verticalOffset, -diveDepth);
    const float step = physics::turnStep(spinLevel, fallSpeed, dt);
    if (body) {
        body->getWorldTransform().setOrigin(btVector3(origin.x, origin.y, origin.z));
        body->setAngularVelocity(btVector3(physics::toRadians(step), 0, 0));
    }
    turnAngle = physics::advanceTurn(turnAngle, step);
    modelMatrix = physics::astronautModelMatrix(origin, turnAngle);
    animationClock.advance(dt);
    animationClockMs = animationClock.elapsedMs();
}

void Astronaut::draw() {
    if (mesh.vertexArray == 0) return;  // the model could not be read
    if (animator) animator->evaluateAnimation(kTicksPerSecond, animationClockMs);
    // Uploaded and bound with or without an animation, so a figure without
    // one still stands at its model matrix, in its bind pose.
    render::uploadMatrix(*mesh.program, "modelMatrix", modelMatrix);
    glBindVertexArray(mesh.vertexArray);
    if (scene && scene->mRootNode) uploadBoneMatrices(scene->mRootNode);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(3 * mesh.faceCount), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void Astronaut::uploadBoneMatrices(const aiNode* node) {
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
        Mat4 palette[animation::kMaxBones];  // identity each
        if (animator) animator->bonePalette(node, i, palette);
        render::uploadMatrices(*mesh.program, "boneMatrices", palette, animation::kMaxBones);
    }
    for (unsigned c = 0; c < node->mNumChildren; ++c) uploadBoneMatrices(node->mChildren[c]);
}

render::BoundingBox Astronaut::worldBoundingBox() {
    const btVector3 o = body ? body->getWorldTransform().getOrigin() : btVector3(0, 0, 0);
    const Vec3 size = bounds.boundsMax * physics::kAstronautRenderScale;
    render::BoundingBox box;
    box.set(Vec3(o.x(), o.y(), o.z()), size.x, size.y, size.z);
    return box;
}

void Astronaut::accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max) {
    SceneObject::accumulateBounds(m, min, max, 1.0f);
}

}  // namespace quorvel::scene
