// A lens-flare element: one flat quad drawn additively over the scene with
// its own sprite. BigGlow (the soft glow around the light), Halo (rings),
// HardGlow (small bright spots) and LowStreaks (the light streaks) are this
// one class with different images, each on its unit of
// render/TextureSlots.h, and slides; FlareShift.h says how an element follows the camera.
#pragma once

#include "scene/FlareShift.h"
#include "render/ClassBounds.h"
#include "render/MeshBuffers.h"
#include "render/ModelCatalog.h"
#include "scene/SceneClasses.h"
#include "scene/SceneObject.h"

namespace quorvel::scene {

template <int TextureUnit, FlareSlide Slide>
class FlareElement final : public SceneObject {
public:
    // Drawn with program (the texture program).
    FlareElement(const Mat4& model, render::ShaderProgram* program) : SceneObject(model) {
        textureUnit = TextureUnit;
        shift.baseMatrix = model;
        mesh.program = program;
        importModel(render::models::kFlareQuad, mesh, &bounds);
    }

    // Rebuilds the model matrix from the base matrix and the two shifts.
    void update(double, int, float) override {
        modelMatrix = shift.shiftedMatrix(Slide == kStreakSlide ? kStreakShiftFactor : kGlowShiftFactor);
    }
    void draw() override { mesh.draw(); }
    btRigidBody* rigidBody() override { return nullptr; }
    render::BoundingBox& boundingBox() override { return bounds.computeBox(); }
    virtual void setHorizontalAngle(float angleRadians) { shift.setHorizontalAngle(angleRadians); }
    virtual void setVerticalAngle(float angleRadians) { shift.setVerticalAngle(angleRadians); }
    virtual void setParallax(float value) { shift.parallax = value; }
    virtual void accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max) {
        SceneObject::accumulateBounds(m, min, max, 1.0f);
    }

    FlareShift shift;
    render::MeshBuffers mesh;  // borrowed from the resource cache: the quad file's GL objects
    static inline render::ClassBounds bounds;  // one per element class
};

}  // namespace quorvel::scene
