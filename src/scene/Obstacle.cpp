/*
 * Builds both obstacle kinds from one template and a table of numbers and functions. The
 * constructor imports the model and so fills the class bounds; createRigidBody takes the box size
 * from them. From then on the physics world moves the body, while update copies its origin into
 * the drawn matrix and adds the turn kept in spinAngle.
 */
#include "scene/Obstacle.h"

#include <btBulletDynamicsCommon.h>

#include "physics/ActorRules.h"
#include "physics/BoxBody.h"
#include "render/ModelCatalog.h"
#include "render/TextureSlots.h"

namespace quorvel::scene {

namespace {

Mat4 satelliteDrawnMatrix(const Vec3& bodyOrigin, float) { return physics::satelliteModelMatrix(bodyOrigin); }

// The rows must keep the order of ObstacleKind, because obstacleRecipe indexes them by the enum
// value without a check.
constexpr ObstacleRecipe kRecipes[] = {
    // kAsteroidKind
    {&render::models::kAsteroid, render::kAsteroidUnit, physics::kAsteroidSpeed, physics::kAsteroidBoxFactor, 0,
     physics::collision::kAsteroidGroup, physics::collision::kAsteroidMask, physics::asteroidSpinStep,
     physics::asteroidModelMatrix},
    // kSatelliteKind
    {&render::models::kSatellit, render::kSatelliteUnit, physics::kSatelliteSpeed, physics::kSatelliteBoxFactor,
     physics::kSatelliteStartRadians, physics::collision::kSatelliteGroup, physics::collision::kSatelliteMask,
     nullptr, satelliteDrawnMatrix},
};

}  // namespace

const ObstacleRecipe& obstacleRecipe(ObstacleKind kind) { return kRecipes[kind]; }

template <ObstacleKind Kind>
Obstacle<Kind>::Obstacle(const Mat4& model, render::ShaderProgram* program) : SceneObject(model) {
    textureUnit = obstacleRecipe(Kind).textureUnit;
    // Set before the import, which hands mesh.program on to the resource cache.
    mesh.program = program;
    importModel(*obstacleRecipe(Kind).model, mesh, &bounds);
}

template <ObstacleKind Kind>
Obstacle<Kind>::~Obstacle() {
    delete collisionShape;
}

template <ObstacleKind Kind>
void Obstacle<Kind>::createRigidBody(float x, float y, float z, btDiscreteDynamicsWorld* world) {
    const ObstacleRecipe& recipe = obstacleRecipe(Kind);
    physics::BoxBodyRecipe box;
    box.x = x, box.y = y, box.z = z;
    box.angleRadians = recipe.startAngleRadians;  // about x
    box.group = recipe.group;
    box.mask = recipe.mask;
    const Vec3 extent = bounds.boundsMax - bounds.boundsMin;
    const physics::BoxBody made =
        physics::launchObstacle(box, extent.x, extent.y, extent.z, recipe.boxFactor, recipe.speed, world);
    collisionShape = made.collisionShape;
    mass = made.mass;
    body = made.body;
    // Puts the obstacle in its place at once, before the first update has run.
    modelMatrix = recipe.drawnMatrix(Vec3(x, y, z), spinAngle);
}

template <ObstacleKind Kind>
void Obstacle<Kind>::update(double dt, int, float) {
    const ObstacleRecipe& recipe = obstacleRecipe(Kind);
    if (recipe.spinStep) {
        const float step = recipe.spinStep(dt);
        if (body) {
            body->setAngularFactor(btVector3(0, 0, 1));
            body->setAngularVelocity(btVector3(0, 0, physics::toRadians(step)));
        }
        spinAngle = physics::advanceTurn(spinAngle, step);
    }
    // Until createRigidBody has run there is no body, and the obstacle is drawn as if its body
    // stood at the origin.
    const btVector3 o = body ? body->getWorldTransform().getOrigin() : btVector3(0, 0, 0);
    modelMatrix = recipe.drawnMatrix(Vec3(o.x(), o.y(), o.z()), spinAngle);
}

template <ObstacleKind Kind>
void Obstacle<Kind>::accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max) {
    SceneObject::accumulateBounds(m, min, max, 1.0f);
}

// The member definitions are visible only in this source and the header declares both kinds
// extern, so a further kind needs a line here and there.
template class Obstacle<kAsteroidKind>;
template class Obstacle<kSatelliteKind>;

}  // namespace quorvel::scene
