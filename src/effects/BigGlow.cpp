/*
 * Imports the flare quad for the big glow and keeps the given matrix as the base from which update
 * derives the model matrix, whatever the time step, direction or speed.
 */
#include "effects/BigGlow.h"

#include "app/GameState.h"
#include "render/ModelCatalog.h"

namespace quorvel::scene {

render::ClassBounds BigGlow::bounds;

BigGlow::BigGlow(const Mat4& model) : SceneObject(model) {
    textureUnit = 6;
    shift.baseMatrix = model;
    // Set before the import, which needs the program for its attribute locations.
    mesh.program = app::gameState.textureProgram;
    importModel(render::models::kFlareQuad, mesh, &bounds);
}

void BigGlow::update(double, int, float) { modelMatrix = shift.shiftedMatrix(kGlowShiftFactor); }

void BigGlow::accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max) {
    SceneObject::accumulateBounds(m, min, max, 1.0f);
}

}  // namespace quorvel::scene
