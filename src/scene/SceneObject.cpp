/*
 * Connects a scene object to its shared model and derives its culling box. importModel notes the
 * class bounds and their scale, and cullingBoxAt later uses both to get back to model units before
 * applying a matrix.
 */
#include "scene/SceneObject.h"

#include "render/ResourceCache.h"
#include "render/WorldBox.h"

namespace quorvel::scene {

SceneObject::SceneObject(const Mat4& model) : modelMatrix(model) {}

const aiScene* SceneObject::importModel(const render::ModelImportSettings& settings, render::MeshBuffers& mesh,
                                        render::ClassBounds* bounds, const render::MeshHook& afterUv) {
    if (bounds) bounds->reset();
    classBounds_ = bounds;
    classBoundsScale_ = settings.boundsScale;
    const render::SharedModel* shared = render::resources().model(settings, mesh.program, afterUv);
    // Without a model the object keeps its starting material, and the bounds stay as reset left
    // them.
    if (!shared) return nullptr;
    mesh.borrowFrom(shared->mesh);
    diffuse = shared->diffuse;
    specular = shared->specular;
    ambient = shared->ambient;
    shininess = shared->shininess;
    // The shared extremes are unscaled and contain the origin, so scaling
    // the two corners gives what widening over every scaled vertex gives.
    if (bounds && settings.boundsRule != render::BoundsRule::None)
        for (const Vec3& corner : {shared->boundsMin, shared->boundsMax})
            render::widenBounds(&corner, 1, settings.boundsScale, bounds->boundsMin, bounds->boundsMax);
    return shared->scene;
}

void SceneObject::accumulateBounds(const aiMesh& mesh, Vec3& min, Vec3& max, float scale) {
    render::widenBounds(mesh, scale, min, max);
}

}  // namespace quorvel::scene

namespace quorvel::scene {

std::optional<render::BoundingBox> SceneObject::cullingBox() const { return cullingBoxAt(modelMatrix); }

std::optional<render::BoundingBox> SceneObject::cullingBoxAt(const Mat4& model) const {
    // No box without class bounds; a zero scale would make the division below fail.
    if (!classBounds_ || classBoundsScale_ == 0) return std::nullopt;
    // The bounds were stored scaled, but the matrix expects model units: at scale 0.002 the factor
    // is 500, so a stored 0.006 becomes 3 again.
    const float toModelUnits = 1 / classBoundsScale_;
    Vec3 low = classBounds_->boundsMin * toModelUnits, high = classBounds_->boundsMax * toModelUnits;
    const Vec3 slack = (high - low) * cullingSlack;
    low = low - slack, high = high + slack;
    return render::worldBox(model, low, high);
}

}  // namespace quorvel::scene
