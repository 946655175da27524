// Obstacle: something flying along +z towards the falling player, in one of
// two kinds that differ only in their numbers (ObstacleRecipe below). The
// obstacle field makes 32 asteroids and 24 satellites.
//
// - Asteroid: a tumbling rock at 4000 physics units per second, drawn at
//   0.0008 of its body's origin and turned 10 degrees per second about z
//   (its body turns with it).
// - Satellit: a derelict satellite at 300 physics units per second, its box
//   body tilted 45 degrees about x at launch, drawn at 0.08 of the body's
//   origin in one fixed orientation; it never turns.
//
// The physics world moves the box body; the body may only move along z (no
// gravity, contacts change only its z speed), and the drawn orientation
// ignores the body's own. Obstacles meet only the astronaut, never each
// other. Each kind is its own class of the game (`Asteroid`, `Satellit`),
// with its own mesh extents, from this one template.
#pragma once

#include <cstdint>

#include "render/ClassBounds.h"
#include "render/MeshBuffers.h"
#include "scene/SceneObject.h"

class btBoxShape;
class btDiscreteDynamicsWorld;

namespace quorvel::render {
class ShaderProgram;
struct ModelImportSettings;
}  // namespace quorvel::render

namespace quorvel::scene {

enum ObstacleKind : int { kAsteroidKind, kSatelliteKind };

// Everything that tells one kind from the other.
struct ObstacleRecipe {
    const render::ModelImportSettings* model;  // one file for every obstacle of the kind
    int textureUnit;
    float speed;              // along +z, physics units per second
    float boxFactor;          // box half extents per unit of the model's extent
    float startAngleRadians;  // the body's tilt about x at launch
    int16_t group, mask;      // who it may touch
    // This pass's turn about the model's z, degrees; null: it never turns.
    float (*spinStep)(double dt);
    // The drawn matrix from the body's origin (physics units) and the turn.
    Mat4 (*drawnMatrix)(const Vec3& bodyOrigin, float spinAngleDegrees);
};

const ObstacleRecipe& obstacleRecipe(ObstacleKind kind);

template <ObstacleKind Kind>
class Obstacle final : public SceneObject {
public:
    // Shares the kind's model file with every obstacle of the kind; drawn
    // with program and the kind's texture unit. The matrix is replaced by
    // createRigidBody.
    Obstacle(const Mat4& model, render::ShaderProgram* program);
    // Deletes the collision shape; teardown has taken the body out of the
    // world and deleted it first (physics::releaseBody).
    ~Obstacle() override;

    // Turns the body and the drawing by dt (a kind that turns); the rest
    // comes from the body. direction and speed are not needed.
    void update(double dt, int direction, float speed) override;
    void draw() override { mesh.draw(); }
    const render::MeshBuffers* instanceMesh() const override { return &mesh; }
    btRigidBody* rigidBody() override { return body; }
    render::BoundingBox& boundingBox() override { return bounds.computeBox(); }

    // Builds the box body at (x, y, z), physics units, adds it to the world
    // and sends it off along +z.
    virtual void createRigidBody(float x, float y, float z, btDiscreteDynamicsWorld* world);
    virtual void accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max);

    btBoxShape* collisionShape = nullptr;  // this obstacle's; deleted by the destructor
    float mass = 0;                        // 1 once the body exists
    // This obstacle's; teardown takes it out of the world and deletes it
    // (physics::releaseBody) before deleting the obstacle.
    btRigidBody* body = nullptr;
    float spinAngle = 0;                   // degrees about the model's z; stays 0 for a kind that never turns
    render::MeshBuffers mesh;              // borrowed from the resource cache

    static inline render::ClassBounds bounds;  // one per kind; model units, scale 1
};

using Asteroid = Obstacle<kAsteroidKind>;
using Satellit = Obstacle<kSatelliteKind>;

extern template class Obstacle<kAsteroidKind>;
extern template class Obstacle<kSatelliteKind>;

}  // namespace quorvel::scene
