#include "scene/Moon.h"

#include "render/ModelCatalog.h"
#include "render/TextureSlots.h"

namespace quorvel::scene {

namespace {
constexpr float kOrbitSpeed = 5;         // units per second along the Moon's own -x
constexpr float kOrbitTurnDegrees = 30;  // degrees per second about its own y
}  // namespace

render::ClassBounds Moon::bounds;

Moon::Moon(const Mat4& model, render::ShaderProgram* program) : SceneObject(model) {
    textureUnit = render::kMoonUnit;
    mesh.program = program;
    importModel(render::models::kMoon, mesh, &bounds);
}

void Moon::update(double dt, int, float) {
    const float d = static_cast<float>(dt);
    modelMatrix = translate(modelMatrix, Vec3(-kOrbitSpeed * d, 0, 0));
    modelMatrix = rotate(modelMatrix, kOrbitTurnDegrees * d, Vec3(0, 1, 0));
}

void Moon::accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max) {
    SceneObject::accumulateBounds(m, min, max, render::models::kLargeModelScale);
}

}  // namespace quorvel::scene
