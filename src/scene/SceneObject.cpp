#include "scene/SceneObject.h"

namespace quorvel::scene {

SceneObject::SceneObject(const Mat4& model) : modelMatrix(model) {}

const aiScene* SceneObject::importModel(const render::ModelImportSettings& settings, render::MeshBuffers& mesh,
                                        render::ClassBounds* bounds, const render::MeshHook& afterUv) {
    if (bounds) bounds->reset();
    const render::ModelImportTarget target{mesh, diffuse, specular, ambient, shininess, bounds, afterUv};
    return render::importModel(settings, target);
}

void SceneObject::accumulateBounds(const aiMesh& mesh, Vec3& min, Vec3& max, float scale) {
    render::widenBounds(mesh, scale, min, max);
}

}  // namespace quorvel::scene
