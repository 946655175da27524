#include "scene/SceneObject.h"

#include "render/WorldBox.h"

namespace quorvel::scene {

SceneObject::SceneObject(const Mat4& model) : modelMatrix(model) {}

const aiScene* SceneObject::importModel(const render::ModelImportSettings& settings, render::MeshBuffers& mesh,
                                        render::ClassBounds* bounds, const render::MeshHook& afterUv) {
    if (bounds) bounds->reset();
    classBounds_ = bounds;
    classBoundsScale_ = settings.boundsScale;
    const render::ModelImportTarget target{mesh, diffuse, specular, ambient, shininess, bounds, afterUv};
    return render::importModel(settings, target);
}

void SceneObject::accumulateBounds(const aiMesh& mesh, Vec3& min, Vec3& max, float scale) {
    render::widenBounds(mesh, scale, min, max);
}

}  // namespace quorvel::scene

namespace quorvel::scene {

std::optional<render::BoundingBox> SceneObject::cullingBox() const {
    if (!classBounds_ || classBoundsScale_ == 0) return std::nullopt;
    const float toModelUnits = 1 / classBoundsScale_;
    Vec3 low = classBounds_->boundsMin * toModelUnits, high = classBounds_->boundsMax * toModelUnits;
    const Vec3 slack = (high - low) * cullingSlack;
    low = low - slack, high = high + slack;
    return render::worldBox(modelMatrix, low, high);
}

}  // namespace quorvel::scene
