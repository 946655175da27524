// Moon: a textured sphere circling slowly in the distance, drawn with the
// low-detail Earth model and its own image (render::kMoonUnit).
//
// Each update moves it 5 units per second along its own -x axis while turning
// it 30 degrees per second about its own y axis, so it runs around a
// horizontal circle of radius 30/pi (about 9.55 units) once every 12 seconds,
// always showing the same side to the circle's centre.
#pragma once

#include "render/ClassBounds.h"
#include "render/MeshBuffers.h"
#include "scene/SceneObject.h"

namespace quorvel::render {
class ShaderProgram;
}

namespace quorvel::scene {

class Moon final : public SceneObject {
public:
    Moon(const Mat4& model, render::ShaderProgram* program);

    void update(double dt, int direction, float speed) override;
    void draw() override { mesh.draw(); }
    const render::MeshBuffers* instanceMesh() const override { return &mesh; }
    btRigidBody* rigidBody() override { return nullptr; }
    render::BoundingBox& boundingBox() override { return bounds.computeBox(); }
    virtual void accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max);

    render::MeshBuffers mesh;  // borrowed from the resource cache: the sphere file's GL objects
    static render::ClassBounds bounds;
};

}  // namespace quorvel::scene
