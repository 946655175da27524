// The simulated world: five Bullet objects created once, the step the main
// loop takes each pass, and the contact check that turns penetrations into a
// pending collision.
//
// Physics units are not render units: each body-owning class draws its
// object at its own scale of the body's origin. The game owns every world
// object, body, motion state and shape; the world refers to bodies but
// never deletes them.
#pragma once

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace quorvel::physics {

struct PhysicsWorld {
    btDefaultCollisionConfiguration* collisionConfiguration = nullptr;  // owned
    btCollisionDispatcher* dispatcher = nullptr;                        // owned
    btDbvtBroadphase* broadphase = nullptr;                             // owned
    btSequentialImpulseConstraintSolver* solver = nullptr;              // owned
    btDiscreteDynamicsWorld* dynamicsWorld = nullptr;                   // owned
};

// Gravity of the world, physics units per second squared.
constexpr float kGravityY = -10.0f;
// The one fixed sub-step (seconds) the world advances by at most per pass.
constexpr float kFixedSubStep = 1.0f / 60.0f;
// Contact manifolds and collision algorithms held ready in Bullet's pools.
constexpr int kContactPoolSize = 256;

// Creates the five objects in order and sets the gravity.
void createPhysicsWorld(PhysicsWorld& world);

// Releases what createPhysicsWorld made: the world first, then the solver,
// broadphase, dispatcher and configuration. Bodies must have left it.
void destroyPhysicsWorld(PhysicsWorld& world);

// Advances the world by dt seconds: one fixed sub-step at most, time below a
// sub-step carried over, time beyond one sub-step dropped, so a slow pass
// never causes a burst of catch-up steps. No world, no step.
void stepPhysics(PhysicsWorld& world, double dt);

// Raises collisionPending when any contact point of any manifold lies at a
// negative distance (the bodies penetrate). Never clears it; scans every
// point without looking at which bodies meet, since the collision filter
// lets only the astronaut touch obstacles.
void checkContacts(const PhysicsWorld& world, bool& collisionPending);

}  // namespace quorvel::physics
