/*
 * Loads the medium Earth model and, on each update, adds what approachEarth returns to progress,
 * the value that alone decides isNearGround().
 */
#include "scene/EarthMEDIUM.h"

#include "app/GameState.h"
#include "render/ModelCatalog.h"
#include "scene/EarthApproach.h"

namespace quorvel::scene {

render::ClassBounds EarthMEDIUM::bounds;

EarthMEDIUM::EarthMEDIUM(const Mat4& model, const void*) : SceneObject(model) {
    textureUnit = kEarthTextureUnit;
    // Set before importModel, which passes mesh.program to the resource cache;
    // gameState.textureProgram must therefore be filled before construction.
    mesh.program = app::gameState.textureProgram;
    importModel(render::models::kEarthMedium, mesh, &bounds);
}

void EarthMEDIUM::update(double dt, int, float speed) { progress += approachEarth(modelMatrix, dt, speed); }

bool EarthMEDIUM::isNearGround() const { return isNearGroundAt(progress); }

void EarthMEDIUM::accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max) {
    SceneObject::accumulateBounds(m, min, max, render::models::kLargeModelScale);
}

}  // namespace quorvel::scene
