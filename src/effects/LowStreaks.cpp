/*
 * Sets up a flare quad whose modelMatrix is replaced on each update by what shift returns for the
 * streak factor; the constructor stores the starting matrix in shift.baseMatrix before any update
 * can run.
 */
#include "effects/LowStreaks.h"

#include "app/GameState.h"
#include "render/ModelCatalog.h"

namespace quorvel::scene {

render::ClassBounds LowStreaks::bounds;

LowStreaks::LowStreaks(const Mat4& model) : SceneObject(model) {
    textureUnit = 9;
    shift.baseMatrix = model;
    mesh.program = app::gameState.textureProgram;
    importModel(render::models::kFlareQuad, mesh, &bounds);
}

void LowStreaks::update(double, int, float) { modelMatrix = shift.shiftedMatrix(kStreakShiftFactor); }

void LowStreaks::accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max) {
    SceneObject::accumulateBounds(m, min, max, 1.0f);
}

}  // namespace quorvel::scene
