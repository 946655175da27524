// EarthLOW: the Earth, the low-detail level, made at world setup.
// It turns and approaches as EarthApproach.h describes; the three levels
// differ only in the model they load. A missing model file ends the game.
#pragma once

#include "render/ClassBounds.h"
#include "render/MeshBuffers.h"
#include "scene/SceneObject.h"

namespace quorvel::scene {

class EarthLOW final : public SceneObject {
public:
    // The second argument is not used: the Earth draws with the texture program.
    explicit EarthLOW(const Mat4& model, const void* unused = nullptr);

    void update(double dt, int direction, float speed) override;
    void draw() override { mesh.draw(); }
    btRigidBody* rigidBody() override { return nullptr; }
    render::BoundingBox& boundingBox() override { return bounds.computeBox(); }
    virtual bool isNearGround() const;
    virtual double getProgress() const { return progress; }
    virtual Mat4& getModelMatrix() { return modelMatrix; }
    virtual void accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max);

    render::MeshBuffers mesh;  // owned GL objects of the sphere
    double progress = 0;       // units advanced towards the viewer
    static render::ClassBounds bounds;
};

}  // namespace quorvel::scene
