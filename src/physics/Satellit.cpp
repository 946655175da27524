/*
 * Turns an imported satellite model into an obstacle that flies with a fixed tilt. The constructor
 * passes the shared bounds to importModel, createRigidBody measures them and launches the body,
 * and update copies the body's position into the drawn matrix. Unlike the asteroid it keeps no
 * angle of its own.
 */
#include "physics/Satellit.h"

#include <btBulletDynamicsCommon.h>

#include "physics/ActorRules.h"
#include "physics/BoxBody.h"
#include "render/ModelCatalog.h"

namespace quorvel::scene {

namespace {
constexpr int kSatelliteTextureUnit = 1;
}

render::ClassBounds Satellit::bounds;

Satellit::~Satellit() { delete collisionShape; }

Satellit::Satellit(const Mat4& model, render::ShaderProgram* program) : SceneObject(model) {
    textureUnit = kSatelliteTextureUnit;
    mesh.program = program;
    importModel(render::models::kSatellit, mesh, &bounds);
}

void Satellit::createRigidBody(float x, float y, float z, btDiscreteDynamicsWorld* world) {
    physics::BoxBodyRecipe recipe;
    recipe.x = x, recipe.y = y, recipe.z = z;
    recipe.axisX = 1, recipe.axisY = 0, recipe.axisZ = 0;
    recipe.angleRadians = physics::kSatelliteStartRadians;
    recipe.group = physics::collision::kSatelliteGroup;
    recipe.mask = physics::collision::kSatelliteMask;
    // The extents are taken along the model's own axes, before the tilt. The start rotation turns
    // the finished box, so they need no correction for it.
    const Vec3 extent = bounds.boundsMax - bounds.boundsMin;
    const physics::BoxBody made = physics::launchObstacle(recipe, extent.x, extent.y, extent.z,
                                                          physics::kSatelliteBoxFactor, physics::kSatelliteSpeed, world);
    collisionShape = made.collisionShape;
    mass = made.mass;
    body = made.body;
    // Puts the drawing at the start position at once, so it is right even before the first update.
    modelMatrix = physics::satelliteModelMatrix(Vec3(x, y, z));
}

// Elapsed time plays no part: the motion comes from the physics step, and the matrix depends on
// position alone.
void Satellit::update(double, int, float) {
    const btVector3 o = body ? body->getWorldTransform().getOrigin() : btVector3(0, 0, 0);
    modelMatrix = physics::satelliteModelMatrix(Vec3(o.x(), o.y(), o.z()));
}

void Satellit::accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max) {
    SceneObject::accumulateBounds(m, min, max, 1.0f);
}

}  // namespace quorvel::scene
