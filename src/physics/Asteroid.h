// Asteroid: a tumbling rock flying along +z towards the falling player at
// 4000 physics units per second. The obstacle field makes 32 of them.
//
// The physics world moves its box body; each update draws the rock at 0.0008
// of the body's origin and turns the drawing 10 degrees per second about z.
// The body may only move along z (no gravity, contacts change only its z
// speed), and the drawn orientation ignores the body's own. Asteroids meet
// only the astronaut, never each other or the satellites.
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

class Asteroid final : public SceneObject {
public:
    // Shares "Models/Asteroid.dae" with every asteroid; drawn with program
    // and texture unit 2. The matrix is replaced by createRigidBody.
    Asteroid(const Mat4& model, render::ShaderProgram* program);
    // Releases the GL objects and the collision shape; teardown releases
    // the body first.
    ~Asteroid() override;

    // Spins the body and the drawing by dt; the rest comes from the body.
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
    float spinAngle = 0;                   // degrees about the model's z
    render::MeshBuffers mesh;              // borrowed from the resource cache

    static render::ClassBounds bounds;     // model units, scale 1
};

}  // namespace quorvel::scene
