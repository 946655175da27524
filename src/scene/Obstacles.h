// Obstacles: the game's level layout. One call of populate, during world
// setup, puts the Moon and a fixed field of 32 asteroids and 24 satellites
// into the world-object list, each obstacle with its body already flying.
//
// Nothing is random: every run starts with the same field, all of it ahead
// of the astronaut along -z (asteroids from z = -3000 to -350000, satellites
// from -700 to -14000, physics units) in lanes within x +-250 and y -100 to
// 500. After populate the field looks after itself: obstacles fly on along
// +z and are never removed, recycled or placed again.
#pragma once

#include <vector>

class btDiscreteDynamicsWorld;

namespace quorvel::render {
class ShaderProgram;
}

namespace quorvel::scene {

class SceneObject;

class Obstacles {
public:
    Obstacles() = default;
    Obstacles(const Obstacles&) = delete;
    Obstacles& operator=(const Obstacles&) = delete;

    // Appends the Moon, then the asteroids and satellites in field order, to
    // list (the world-object list), drawing them with program and adding
    // each obstacle's body to world. The list owns what is appended.
    virtual void populate(std::vector<SceneObject*>& list, render::ShaderProgram* program,
                          btDiscreteDynamicsWorld* world);
    // Releases nothing: everything it made belongs to the list.
    virtual ~Obstacles() = default;
};

}  // namespace quorvel::scene
