// SkyboxPart: one face of the starry cube around the whole scene. Six of them,
// each the 20-unit quad scaled by 10000 and pushed 100000 units out along one
// axis, turned towards the centre, close a cube of edge 200000 around the
// viewer. They never move and are never culled; their box is a fixed unit box.
#pragma once

#include "render/BoundingBox.h"
#include "render/MeshBuffers.h"
#include "scene/SceneObject.h"

namespace quorvel::scene {

constexpr int kSkyboxFaces = 6;

class SkyboxPart final : public SceneObject {
public:
    // Drawn with program (the texture program).
    SkyboxPart(const Mat4& model, render::ShaderProgram* program);

    void update(double, int, float) override {}
    void draw() override { mesh.draw(); }
    // Draws the face's quad `faces` times in one call, instance i placed by
    // whatever the caller's program gives it (Shader/sky.vert: the i-th face
    // matrix). The faces share one mesh, so this draws the whole box.
    void drawInstances(int faces) const;
    btRigidBody* rigidBody() override { return nullptr; }
    // Corner (0, 0, 0), extents (1, 1, 1), whatever the face's matrix.
    render::BoundingBox& boundingBox() override;
    virtual void accumulateBounds(const aiMesh&, Vec3&, Vec3&) {}

    render::MeshBuffers mesh;  // borrowed from the resource cache: the quad file's GL objects
    static render::BoundingBox box;
};

}  // namespace quorvel::scene
