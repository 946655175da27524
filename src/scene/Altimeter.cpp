/*
 * Imports the quad with bounds shared by the whole class, then rebuilds its view and projection on
 * each update from the window size alone, ignoring time, steering and speed.
 */
#include "scene/Altimeter.h"

#include "platform/Platform.h"
#include "render/ModelCatalog.h"
#include "render/TextureSlots.h"

namespace quorvel::scene {

namespace {
}

render::ClassBounds Altimeter::bounds;

// The line of sight drops 0.2 over a distance of 2.2, about 5 degrees below level.
Mat4 gaugeViewMatrix() { return lookAt(Vec3(0, 0.2f, 1.2f), Vec3(0, 0, -1), Vec3(0, 1, 0)); }

Mat4 gaugeProjectionMatrix(int windowWidth, int windowHeight) {
    return perspective(25, static_cast<float>(windowWidth) / static_cast<float>(windowHeight), 0.1f, 200000000.0f);
}

Altimeter::Altimeter(const Mat4& model, render::ShaderProgram* program) : SceneObject(model) {
    textureUnit = render::kScreenImageUnit;
    mesh.program = program;
    importModel(render::models::kAltimeterQuad, mesh, &bounds);
}

void Altimeter::update(double, int, float) {
    int w = 0, h = 0;
    // Read again on each update, so a resized window changes the aspect at the next one.
    platform::getWindowSize(w, h);
    viewMatrix = gaugeViewMatrix();
    projectionMatrix = gaugeProjectionMatrix(w, h);
}

void Altimeter::accumulateBounds(const aiMesh& m, Vec3& min, Vec3& max) {
    SceneObject::accumulateBounds(m, min, max, render::models::kLargeModelScale);
}

}  // namespace quorvel::scene
