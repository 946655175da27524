/*
 * Turns an imported rock model into a moving obstacle and keeps its drawing in step with its body.
 * The constructor hands the class-wide bounds to importModel, createRigidBody sizes the box from
 * them, and update reads the body's origin back, so they have to run in that order. The drawn
 * angle is accumulated in spinAngle and not taken from the body.
 */
#include "physics/Asteroid.h"

#include <btBulletDynamicsCommon.h>

#include "physics/ActorRules.h"
#include "physics/BoxBody.h"
#include "render/ModelCatalog.h"

namespace quorvel::scene {

namespace {
constexpr int kAsteroidTextureUnit = 2;
}

render::ClassBounds Asteroid::bounds;

Asteroid::~Asteroid() { delete collisionShape; }

Asteroid::Asteroid(const Mat4& model, render::ShaderProgram* program) : SceneObject(model) {
    textureUnit = kAsteroidTextureUnit;
    mesh.program = program;
    importModel(render::models::kAsteroid, mesh, &bounds);
}

void Asteroid::createRigidBody(float x, float y, float z, btDiscreteDynamicsWorld* world) {
    physics::BoxBodyRecipe recipe;
    recipe.x = x, recipe.y = y, recipe.z = z;
    recipe.group = physics::collision::kAsteroidGroup;
    recipe.mask = physics::collision::kAsteroidMask;
    const Vec3 extent = bounds.boundsMax - bounds.boundsMin;
    const physics::BoxBody made = physics::launchObstacle(recipe, extent.x, extent.y, extent.z,
                                                          physics::kAsteroidBoxFactor, physics::kAsteroidSpeed, world);
    collisionShape = made.collisionShape;
    mass = made.mass;
    body = made.body;
    modelMatrix = physics::asteroidModelMatrix(Vec3(x, y, z), spinAngle);
}

void Asteroid::update(double dt, int, float) {
    const float step = physics::asteroidSpinStep(dt);
    if (body) {
        // Contact torque can turn the body about z only, and setting the velocity on every update
        // replaces whatever spin a contact left.
        body->setAngularFactor(btVector3(0, 0, 1));
        body->setAngularVelocity(btVector3(0, 0, physics::toRadians(step)));
    }
    spinAngle = physics::advanceTurn(spinAngle, step);
    // Without a body the rock is drawn at the physics origin, still turning.
    const btVector3 o = body ? body->getWorldTransform().getOrigin() : btVector3(0, 0, 0);
    modelMatrix = physics::asteroidModelMatrix(Vec3(o.x(), o.y(), o.z()), spinAngle);
}

void Asteroid::accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max) {
    SceneObject::accumulateBounds(m, min, max, 1.0f);
}

}  // namespace quorvel::scene
