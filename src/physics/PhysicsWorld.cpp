#include "physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace quorvel::physics {

void createPhysicsWorld(PhysicsWorld& world) {
    // The construction record's defaults but for the pool sizes: no caller
    // pools, EPA penetration on. Bullet's 4096 contact manifolds and
    // collision algorithms are 4 MB written through at creation; a world of
    // 57 bodies has a handful of touching pairs at once, and should it ever
    // have more than the pools hold, Bullet takes the rest from the heap.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
    world.collisionConfiguration = new btDefaultCollisionConfiguration(info);
    world.dispatcher = new btCollisionDispatcher(world.collisionConfiguration);
    world.broadphase = new btDbvtBroadphase();
    world.solver = new btSequentialImpulseConstraintSolver();
    world.dynamicsWorld = new btDiscreteDynamicsWorld(world.dispatcher, world.broadphase, world.solver,
                                                      world.collisionConfiguration);
    world.dynamicsWorld->setGravity(btVector3(0, kGravityY, 0));
}

void destroyPhysicsWorld(PhysicsWorld& world) {
    delete world.dynamicsWorld;
    delete world.solver;
    delete world.broadphase;
    delete world.dispatcher;
    delete world.collisionConfiguration;
    world = PhysicsWorld();
}

void stepPhysics(PhysicsWorld& world, double dt) {
    if (!world.dynamicsWorld) return;
    world.dynamicsWorld->stepSimulation(static_cast<float>(dt), 1, kFixedSubStep);
}

void checkContacts(const PhysicsWorld& world, bool& collisionPending) {
    if (!world.dispatcher) return;
    const int manifolds = world.dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = world.dispatcher->getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold->getNumContacts(); ++j)
            if (manifold->getContactPoint(j).getDistance() < 0) collisionPending = true;
    }
}

}  // namespace quorvel::physics
