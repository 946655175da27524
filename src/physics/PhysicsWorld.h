// The five Bullet objects of the simulated world. The game owns all of them;
// the dynamics world refers to bodies but never deletes them.
#pragma once

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace quorvel::physics {

struct PhysicsWorld {
    btDefaultCollisionConfiguration* collisionConfiguration = nullptr;
    btCollisionDispatcher* dispatcher = nullptr;
    btDbvtBroadphase* broadphase = nullptr;
    btSequentialImpulseConstraintSolver* solver = nullptr;
    btDiscreteDynamicsWorld* dynamicsWorld = nullptr;
};

// Advances the world by dt seconds: one fixed 1/60 s sub-step at most, time
// below a sub-step carried over, time beyond one sub-step dropped.
void stepPhysics(PhysicsWorld& world, double dt);

// Raises collisionPending when any contact point penetrates (distance < 0).
// Never clears it.
void checkContacts(const PhysicsWorld& world, bool& collisionPending);

}  // namespace quorvel::physics
