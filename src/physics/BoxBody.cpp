/*
 * Builds box bodies and takes them apart again. An obstacle goes through launchObstacle, which
 * works out the half extents, lets createBoxBody make the body and then restricts and starts it.
 * releaseBody undoes this except for the shape.
 */
#include "physics/BoxBody.h"

#include <btBulletDynamicsCommon.h>

namespace quorvel::physics {

BoxBody createBoxBody(const BoxBodyRecipe& recipe, btDiscreteDynamicsWorld* world) {
    BoxBody made;
    made.collisionShape = new btBoxShape(btVector3(recipe.halfX, recipe.halfY, recipe.halfZ));
    made.mass = 1.0f;
    btVector3 inertia(0, 0, 0);
    // Left at zero, the inertia would make Bullet treat the body as one that no torque can turn.
    made.collisionShape->calculateLocalInertia(made.mass, inertia);

    btTransform start;
    start.setIdentity();
    start.setOrigin(btVector3(recipe.x, recipe.y, recipe.z));
    if (recipe.angleRadians != 0)
        start.setRotation(btQuaternion(btVector3(recipe.axisX, recipe.axisY, recipe.axisZ), recipe.angleRadians));

    auto* motionState = new btDefaultMotionState(start);
    btRigidBody::btRigidBodyConstructionInfo info(made.mass, motionState, made.collisionShape, inertia);
    made.body = new btRigidBody(info);
    if (world) world->addRigidBody(made.body, recipe.group, recipe.mask);
    return made;
}

BoxBody launchObstacle(BoxBodyRecipe recipe, float extentX, float extentY, float extentZ, float boxFactor,
                       float speed, btDiscreteDynamicsWorld* world) {
    // These are half extents: with boxFactor 0.5, an extent of 4 gives 2, a box exactly as wide as
    // the model.
    recipe.halfX = boxFactor * extentX;
    recipe.halfY = boxFactor * extentY;
    recipe.halfZ = boxFactor * extentZ;
    BoxBody made = createBoxBody(recipe, world);
    made.body->setLinearFactor(btVector3(0, 0, 1));
    made.body->setLinearVelocity(btVector3(0, 0, speed));
    return made;
}

void releaseBody(btRigidBody* body, btDiscreteDynamicsWorld* world) {
    if (!body) return;
    if (world) world->removeRigidBody(body);
    // The motion state is reached through the body, so it has to go first.
    delete body->getMotionState();
    delete body;
}

}  // namespace quorvel::physics
