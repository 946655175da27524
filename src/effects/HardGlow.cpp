/*
 * Sets up a flare quad on texture unit 8; each update overwrites modelMatrix with what shift
 * returns, so a change made to modelMatrix elsewhere lasts only until then.
 */
#include "effects/HardGlow.h"

#include "app/GameState.h"
#include "render/ModelCatalog.h"

namespace quorvel::scene {

render::ClassBounds HardGlow::bounds;

HardGlow::HardGlow(const Mat4& model) : SceneObject(model) {
    textureUnit = 8;
    shift.baseMatrix = model;
    mesh.program = app::gameState.textureProgram;
    importModel(render::models::kFlareQuad, mesh, &bounds);
}

void HardGlow::update(double, int, float) { modelMatrix = shift.shiftedMatrix(kGlowShiftFactor); }

void HardGlow::accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max) {
    SceneObject::accumulateBounds(m, min, max, 1.0f);
}

}  // namespace quorvel::scene
