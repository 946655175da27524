// BigGlow: a lens-flare element, the big soft glow around the light source; it never moves.
// One flat quad drawn additively over the scene with its own sprite
// (texture unit 6); FlareShift.h says how it follows the camera.
#pragma once

#include "effects/FlareShift.h"
#include "render/ClassBounds.h"
#include "render/MeshBuffers.h"
#include "scene/SceneObject.h"

namespace quorvel::scene {

class BigGlow final : public SceneObject {
public:
    explicit BigGlow(const Mat4& model);

    // Rebuilds the model matrix from the base matrix and the two shifts.
    void update(double dt, int direction, float speed) override;
    void draw() override { mesh.draw(); }
    btRigidBody* rigidBody() override { return nullptr; }
    render::BoundingBox& boundingBox() override { return bounds.computeBox(); }
    virtual void setHorizontalAngle(float angleRadians) { shift.setHorizontalAngle(angleRadians); }
    virtual void setVerticalAngle(float angleRadians) { shift.setVerticalAngle(angleRadians); }
    virtual void setParallax(float value) { shift.parallax = value; }
    virtual void accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max);

    FlareShift shift;
    render::MeshBuffers mesh;  // owned GL objects of the quad
    static render::ClassBounds bounds;
};

}  // namespace quorvel::scene
