#include "physics/PhysicsWorld.h"

namespace quorvel::physics {

void stepPhysics(PhysicsWorld&, double) {}

void checkContacts(const PhysicsWorld&, bool&) {}

}  // namespace quorvel::physics
