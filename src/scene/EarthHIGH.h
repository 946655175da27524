// EarthHIGH: the Earth, the high level, made by the level switch past progress 200.
// It turns and approaches as EarthApproach.h describes; the three levels
// differ only in the model they load. A missing model file ends the game.
#pragma once

#include "render/ClassBounds.h"
#include "render/MeshBuffers.h"
#include "scene/SceneObject.h"

namespace quorvel::scene {

class EarthHIGH final : public SceneObject {
public:
    // The second argument is not used: the Earth draws with the texture program.
    explicit EarthHIGH(const Mat4& model, const void* unused = nullptr);

    void update(double dt, int direction, float speed) override;
    void draw() override { mesh.draw(); }
    btRigidBody* rigidBody() override { return nullptr; }
    render::BoundingBox& boundingBox() override { return bounds.computeBox(); }
    virtual bool isNearGround() const;
    virtual double getProgress() const { return progress; }
    virtual void setProgress(double value) { progress = value; }
    virtual void accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max);

    render::MeshBuffers mesh;  // owned GL objects of the sphere
    double progress = 0;       // units advanced towards the viewer
    static render::ClassBounds bounds;
};

}  // namespace quorvel::scene
