// Satellit: a derelict satellite drifting along +z towards the falling
// player at 300 physics units per second. The obstacle field makes 24.
//
// Its box body starts tilted 45 degrees about x and may only move along z
// (no gravity, contacts change only its z speed). Each update draws it at
// 0.08 of the body's origin in one fixed orientation; it never spins.
// Satellites meet only the astronaut, never each other or the asteroids.
#pragma once

#include "render/ClassBounds.h"
#include "render/MeshBuffers.h"
#include "scene/SceneObject.h"

class btBoxShape;
class btDiscreteDynamicsWorld;

namespace quorvel::render {
class ShaderProgram;
}

namespace quorvel::scene {

class Satellit final : public SceneObject {
public:
    // Shares "Models/Satellit.dae" with every satellite; drawn with program
    // and texture unit 1. The matrix is replaced by createRigidBody.
    Satellit(const Mat4& model, render::ShaderProgram* program);
    // Releases the GL objects and the collision shape; teardown releases
    // the body first.
    ~Satellit() override;

    // Follows the body; dt, direction and speed are not needed.
    void update(double dt, int direction, float speed) override;
    void draw() override { mesh.draw(); }
    const render::MeshBuffers* instanceMesh() const override { return &mesh; }
    btRigidBody* rigidBody() override { return body; }
    render::BoundingBox& boundingBox() override { return bounds.computeBox(); }

    // Builds the box body at (x, y, z), physics units, adds it to the world
    // and sends it off along +z.
    virtual void createRigidBody(float x, float y, float z, btDiscreteDynamicsWorld* world);
    virtual void accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max);

    btBoxShape* collisionShape = nullptr;  // owned; deleted by the destructor
    float mass = 0;                        // 1 once the body exists
    btRigidBody* body = nullptr;           // owned; released by teardown (releaseBody)
    render::MeshBuffers mesh;              // borrowed from the resource cache

    static render::ClassBounds bounds;     // model units, scale 1
};

}  // namespace quorvel::scene
