/*
 * Hands out one shared texture, shader program or model per key, building it on the first request
 * and returning the same pointer afterwards. Images can be decoded ahead in a batch that texture()
 * later draws from, while a model is read into a ModelFile and then turned into GL buffers by
 * build(). The maps own everything they hold, so callers keep plain pointers that end with
 * release(). No lock guards the maps.
 */
#include "render/ResourceCache.h"

#include <assimp/cimport.h>

#include <filesystem>

#include "render/ShaderProgram.h"
#include "render/Texture.h"

namespace quorvel::render {

namespace {

// Different spellings of one path share a key: "Models/../Models/Earth.dae" and "Models/Earth.dae"
// give the same string. The normalising is purely textual, so symbolic links are not followed.
std::string keyOf(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

}  // namespace

SharedModel::~SharedModel() {
    // Set only for imports with keepScene; otherwise null, as the importer owns that scene.
    if (scene) aiReleaseImport(scene);
}

ResourceCache::ResourceCache() = default;

ResourceCache::~ResourceCache() {
    // At process exit the context may be gone: GL names are only forgotten.
    for (auto& entry : textures_) (void)entry.second.release();
    for (auto& entry : programs_) (void)entry.second.release();
    for (auto& entry : models_) {
        // The SharedModel itself is still destroyed with the map, so a kept scene is freed even
        // here.
        entry.second->mesh.borrowed = true;  // forget, do not delete
        entry.second->mesh.release();
    }
}

Texture* ResourceCache::texture(const std::string& path) {
    const std::string key = keyOf(path);
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second.get();
    std::unique_ptr<Texture> made;
    if (batch_ && batch_->holds(key)) {
        DecodedImage image = batch_->take(key);
        made = std::make_unique<Texture>(path, std::move(image.chain), image.problem);
    } else {
        made = std::make_unique<Texture>(path);
    }
    return textures_.emplace(key, std::move(made)).first->second.get();
}

bool ResourceCache::holdsTexture(const std::string& path) const { return textures_.count(keyOf(path)) > 0; }

void ResourceCache::decodeAhead(const std::vector<std::string>& paths) {
    std::vector<std::string> wanted;
    bool allInBatch = true;
    for (const std::string& path : paths) {
        if (holdsTexture(path)) continue;
        wanted.push_back(keyOf(path));
        allInBatch = allInBatch && batch_ && batch_->holds(wanted.back());
    }
    if (allInBatch) return;  // already on its way (or nothing to do)
    // With A and B in the batch, asking for A returns above; asking for A and C drops the batch, B
    // included, and starts one with A and C.
    batch_.reset();  // what an earlier batch still holds is decoded again if asked for
    if (!wanted.empty()) batch_ = std::make_unique<ImageBatch>(std::move(wanted));
}

Texture* ResourceCache::adoptTexture(const std::string& path, std::unique_ptr<Texture> texture) {
    // Replaces a texture already held under this key, which ends pointers to the old one.
    std::unique_ptr<Texture>& slot = textures_[keyOf(path)];
    slot = std::move(texture);
    return slot.get();
}

ShaderProgram* ResourceCache::program(const std::string& vertexPath, const std::string& fragmentPath,
                                      const ShaderConstants& constants) {
    // The constants are part of the key, so the same two files with other constants make a
    // separate program.
    std::unique_ptr<ShaderProgram>& slot = programs_[{keyOf(vertexPath), keyOf(fragmentPath), defineLines(constants)}];
    if (!slot) slot = std::make_unique<ShaderProgram>(vertexPath, fragmentPath, constants);
    return slot.get();
}

const SharedModel* ResourceCache::model(const ModelImportSettings& settings, ShaderProgram* program,
                                        const MeshHook& afterUv) {
    // The program belongs to the key because the vertex array records that program's attribute
    // locations. On a hit the hook and the remaining settings are ignored.
    const auto found = models_.find({keyOf(settings.path), program});
    if (found != models_.end()) return found->second.get();
    ModelFile file = readModelFile(settings);
    return build(settings, program, file, afterUv);
}

const SharedModel* ResourceCache::model(const ModelImportSettings& settings, ShaderProgram* program,
                                        ModelFile& file) {
    const auto found = models_.find({keyOf(settings.path), program});
    if (found != models_.end()) return found->second.get();
    return build(settings, program, file, {});
}

bool ResourceCache::holdsModel(const ModelImportSettings& settings, ShaderProgram* program) const {
    return models_.count({keyOf(settings.path), program}) > 0;
}

const SharedModel* ResourceCache::build(const ModelImportSettings& settings, ShaderProgram* program,
                                        ModelFile& file, const MeshHook& afterUv) {
    auto shared = std::make_unique<SharedModel>();
    shared->mesh.program = program;
    // The users scale the extremes themselves; the cache keeps them unscaled
    // and over every mesh unless the file's users want only the last one.
    ModelImportSettings unscaled = settings;
    unscaled.boundsScale = 1;
    // SkyBoxPart.dae is asked for with no bounds and with scales 1 and 0.002, so one record must
    // serve them all.
    if (unscaled.boundsRule == BoundsRule::None) unscaled.boundsRule = BoundsRule::EveryMesh;
    ClassBounds bounds;
    const ModelImportTarget target{shared->mesh,      shared->diffuse, shared->specular, shared->ambient,
                                   shared->shininess, &bounds,         afterUv};
    if (!file.problem.empty() || !file.scene()) {
        buildModel(file, unscaled, target);  // reports, or ends the game for the Earth
        // Nothing is stored for a failed file, so a later request tries again.
        return nullptr;
    }
    shared->scene = buildModel(file, unscaled, target);
    shared->boundsMin = bounds.boundsMin;
    shared->boundsMax = bounds.boundsMax;
    return models_.emplace(ModelKey{keyOf(settings.path), program}, std::move(shared)).first->second.get();
}

// Unlike the destructor this deletes the GL objects, so the context must still be current.
void ResourceCache::release() {
    batch_.reset();
    textures_.clear();
    programs_.clear();
    models_.clear();
}

ResourceCache& resources() {
    static ResourceCache cache;
    return cache;
}

}  // namespace quorvel::render
