// The Earth, the goal of the fall, at one of its three levels of detail:
// EarthLOW (made at world setup), EarthMEDIUM (made by the level switch past
// progress 100) and EarthHIGH (past 200). The levels differ only in the
// model they load; each turns and approaches as EarthApproach.h describes,
// and the switch hands the model matrix and progress from one level to the
// next, so the replacement shows only as more detail. A missing model file
// ends the game.
#pragma once

#include "render/ClassBounds.h"
#include "render/MeshBuffers.h"
#include "render/ModelCatalog.h"
#include "render/TextureSlots.h"
#include "scene/EarthApproach.h"
#include "scene/SceneClasses.h"
#include "scene/SceneObject.h"

namespace quorvel::scene {

const render::ModelImportSettings& earthModel(EarthDetail detail);

template <EarthDetail Detail>
class EarthLevel final : public SceneObject {
public:
    // Drawn with program (the texture program).
    EarthLevel(const Mat4& model, render::ShaderProgram* program) : SceneObject(model) {
        textureUnit = render::kEarthUnit;  // the level switch binds the current image there
        mesh.program = program;
        importModel(earthModel(Detail), mesh, &bounds);
    }

    void update(double dt, int, float speed) override { progress += approachEarth(modelMatrix, dt, speed); }
    void draw() override { mesh.draw(); }
    const render::MeshBuffers* instanceMesh() const override { return &mesh; }
    btRigidBody* rigidBody() override { return nullptr; }
    render::BoundingBox& boundingBox() override { return bounds.computeBox(); }
    virtual bool isNearGround() const { return isNearGroundAt(progress); }
    virtual double getProgress() const { return progress; }
    virtual void setProgress(double value) { progress = value; }
    virtual Mat4& getModelMatrix() { return modelMatrix; }
    virtual void accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max) {
        SceneObject::accumulateBounds(m, min, max, render::models::kLargeModelScale);
    }

    render::MeshBuffers mesh;  // borrowed from the resource cache: the sphere file's GL objects
    double progress = 0;       // units advanced towards the viewer
    static inline render::ClassBounds bounds;  // one per level
};

}  // namespace quorvel::scene
