/*
 * Imports the quad's mesh at construction, then draws it instanced with whichever program the
 * caller has bound.
 */
#include "scene/SkyboxPart.h"

#include "render/ModelCatalog.h"
#include "render/TextureSlots.h"

namespace quorvel::scene {

namespace {
}

render::BoundingBox SkyboxPart::box;

SkyboxPart::SkyboxPart(const Mat4& model, render::ShaderProgram* program) : SceneObject(model) {
    textureUnit = render::kSkyboxUnit;
    mesh.program = program;
    importModel(render::models::kSkyboxPart, mesh, nullptr);
}

void SkyboxPart::drawInstances(int faces) const {
    if (mesh.vertexArray == 0) return;
    glBindVertexArray(mesh.vertexArray);
    // The null pointer is offset 0 in the vertex array's index buffer; 2 triangles give a count of
    // 6.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(3 * mesh.faceCount), GL_UNSIGNED_INT, nullptr, faces);
    glBindVertexArray(0);
}

render::BoundingBox& SkyboxPart::boundingBox() {
    // Shared by all instances and returned by mutable reference, so each call restores the values.
    box.set(Vec3(0, 0, 0), 1, 1, 1);
    return box;
}

}  // namespace quorvel::scene
