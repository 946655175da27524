#include "scene/SkyboxPart.h"

#include "render/ModelCatalog.h"

namespace quorvel::scene {

namespace {
constexpr int kSkyboxTextureUnit = 3;
}

render::BoundingBox SkyboxPart::box;

SkyboxPart::SkyboxPart(const Mat4& model, render::ShaderProgram* program) : SceneObject(model) {
    textureUnit = kSkyboxTextureUnit;
    mesh.program = program;
    importModel(render::models::kSkyboxPart, mesh, nullptr);
}

render::BoundingBox& SkyboxPart::boundingBox() {
    box.set(Vec3(0, 0, 0), 1, 1, 1);
    return box;
}

}  // namespace quorvel::scene
