/*
 * Loads the low-detail Earth model and advances it at each update, keeping the distance covered
 * for the near-ground test.
 */
#include "scene/EarthLOW.h"

#include "app/GameState.h"
#include "render/ModelCatalog.h"
#include "scene/EarthApproach.h"

namespace quorvel::scene {

render::ClassBounds EarthLOW::bounds;

EarthLOW::EarthLOW(const Mat4& model, const void*) : SceneObject(model) {
    textureUnit = kEarthTextureUnit;
    mesh.program = app::gameState.textureProgram;
    importModel(render::models::kEarthLow, mesh, &bounds);
}

// approachEarth changes modelMatrix in place and returns the step: speed 60 and dt 0.5 add 1 to
// progress.
void EarthLOW::update(double dt, int, float speed) { progress += approachEarth(modelMatrix, dt, speed); }

bool EarthLOW::isNearGround() const { return isNearGroundAt(progress); }

void EarthLOW::accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max) {
    SceneObject::accumulateBounds(m, min, max, render::models::kLargeModelScale);
}

}  // namespace quorvel::scene
