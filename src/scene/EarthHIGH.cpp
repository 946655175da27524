/*
 * Loads the high-detail Earth model and moves it through approachEarth, whose returned distance is
 * summed into progress for the near-ground test.
 */
#include "scene/EarthHIGH.h"

#include "app/GameState.h"
#include "render/ModelCatalog.h"
#include "scene/EarthApproach.h"

namespace quorvel::scene {

render::ClassBounds EarthHIGH::bounds;

EarthHIGH::EarthHIGH(const Mat4& model, const void*) : SceneObject(model) {
    textureUnit = kEarthTextureUnit;
    // Copied at construction, so the game state has to hold the program before this object is
    // made.
    mesh.program = app::gameState.textureProgram;
    importModel(render::models::kEarthHigh, mesh, &bounds);
}

void EarthHIGH::update(double dt, int, float speed) { progress += approachEarth(modelMatrix, dt, speed); }

bool EarthHIGH::isNearGround() const { return isNearGroundAt(progress); }

void EarthHIGH::accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max) {
    SceneObject::accumulateBounds(m, min, max, render::models::kLargeModelScale);
}

}  // namespace quorvel::scene
