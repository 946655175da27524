// The one recipe every body-owning object builds its rigid body with: a box
// of the given half extents, mass 1, inertia from the box, a start transform
// at a position with an optional rotation, the library's defaults for
// everything else (no damping, friction 0.5, restitution 0, sleeping
// thresholds 0.8 and 1.0), added to the world with a collision group and
// mask.
#pragma once

#include <cstdint>

class btBoxShape;
class btRigidBody;
class btDiscreteDynamicsWorld;

namespace quorvel::physics {

// Who may touch whom: the astronaut meets asteroids and satellites, which
// never meet each other.
namespace collision {
constexpr int16_t kAstronautGroup = 1, kAstronautMask = 6;
constexpr int16_t kAsteroidGroup = 2, kAsteroidMask = 1;
constexpr int16_t kSatelliteGroup = 4, kSatelliteMask = 1;
}  // namespace collision

struct BoxBodyRecipe {
    float halfX = 0, halfY = 0, halfZ = 0;  // half extents, physics units
    float x = 0, y = 0, z = 0;              // start position, physics units
    float axisX = 1, axisY = 0, axisZ = 0;  // start rotation axis
    float angleRadians = 0;                 // 0: identity basis
    int16_t group = 0;
    int16_t mask = 0;
};

// What the recipe made. The object that asked owns all three; the body owns
// its motion state in the sense that releasing the body releases it.
struct BoxBody {
    btBoxShape* collisionShape = nullptr;
    float mass = 0;
    btRigidBody* body = nullptr;
};

BoxBody createBoxBody(const BoxBodyRecipe& recipe, btDiscreteDynamicsWorld* world);

// An obstacle's body: the recipe's box sized boxFactor times the model's
// extent on every axis, free to move along z only (gravity never moves it,
// contacts change only its z speed), sent off along +z at speed (physics
// units per second).
BoxBody launchObstacle(BoxBodyRecipe recipe, float extentX, float extentY, float extentZ, float boxFactor,
                       float speed, btDiscreteDynamicsWorld* world);

// Takes the body out of the world, then deletes its motion state and the
// body. The shape stays with its owner.
void releaseBody(btRigidBody* body, btDiscreteDynamicsWorld* world);

}  // namespace quorvel::physics
