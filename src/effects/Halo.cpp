/*
 * Sets up a textured quad and hands its starting matrix to shift, whose result replaces
 * modelMatrix on every update, whatever the time arguments are.
 */
#include "effects/Halo.h"

#include "app/GameState.h"
#include "render/ModelCatalog.h"

namespace quorvel::scene {

// Static, so all halos pass this one object to importModel.
render::ClassBounds Halo::bounds;

Halo::Halo(const Mat4& model) : SceneObject(model) {
    textureUnit = 7;
    shift.baseMatrix = model;
    mesh.program = app::gameState.textureProgram;
    importModel(render::models::kFlareQuad, mesh, &bounds);
}

void Halo::update(double, int, float) { modelMatrix = shift.shiftedMatrix(kGlowShiftFactor); }

void Halo::accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max) {
    SceneObject::accumulateBounds(m, min, max, 1.0f);
}

}  // namespace quorvel::scene
