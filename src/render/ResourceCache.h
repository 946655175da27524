// ResourceCache: the one home of every texture, shader program and model
// mesh the game loads, each keyed by its file.
//
// A file is read once per process. The first user loads it; every later
// user, in the same world or in a new round after teardown, gets the same
// object back, so "play again" reads nothing from disk and a class of many
// objects (32 asteroids, 24 satellites, the quads) shares one mesh: the
// objects keep only their own matrices and state. The cache owns everything
// it holds and releases all of it in one call, release(), once the last
// world is torn down and while the context still exists. World teardown
// releases the objects that borrow from it, never the cache's contents.
//
// Keys are the files' absolute paths (a mesh also by the program whose
// attribute locations its vertex array records), so a file in another
// folder is another entry. A model file that cannot be used is not kept:
// its users stay without geometry and the next one tries again.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "render/ImageBatch.h"
#include "render/Math.h"
#include "render/MeshBuffers.h"
#include "render/ModelImport.h"
#include "render/ShaderSource.h"

struct aiScene;

namespace quorvel::render {

class ShaderProgram;
class Texture;

// One model file as its users share it: the last mesh of the file, its
// material, and the extremes its class bounds are made from.
struct SharedModel {
    SharedModel() = default;
    ~SharedModel();  // releases the kept scene
    SharedModel(const SharedModel&) = delete;
    SharedModel& operator=(const SharedModel&) = delete;

    MeshBuffers mesh;  // owned GL objects; users borrow them
    // The material as a fresh scene object starts with it, then overwritten
    // by every key the file's materials name.
    Vec4 diffuse{1, 1, 1, 1};
    Vec4 specular{0, 0, 0, 1};
    Vec4 ambient{0, 0, 0, 1};
    float shininess = 1;
    // Widened from the origin over the file's positions, unscaled: over every
    // mesh, or over the last one for a file imported with BoundsRule::LastMesh.
    Vec3 boundsMin;
    Vec3 boundsMax;
    const aiScene* scene = nullptr;  // owned (aiReleaseImport); kept scenes only (the astronaut)
};

class ResourceCache {
public:
    ResourceCache();
    ~ResourceCache();  // forgets what it holds: release() must have run while the context lived

    // The texture of an image file, loaded on first use (from the batch of
    // decodeAhead when it holds the file). An undecodable file ends the game
    // as a lone Texture does.
    Texture* texture(const std::string& path);
    // True when the file's texture is held.
    bool holdsTexture(const std::string& path) const;
    // Starts decoding the image files not yet held on every core; texture()
    // then waits only for the one it asks for. A batch already decoding all
    // of them goes on. Needs no GL context.
    void decodeAhead(const std::vector<std::string>& paths);
    // Keeps a texture made elsewhere (a staged upload) as the file's.
    Texture* adoptTexture(const std::string& path, std::unique_ptr<Texture> texture);

    // The linked program of two shader files with the constants given,
    // built on first use.
    ShaderProgram* program(const std::string& vertexPath, const std::string& fragmentPath,
                           const ShaderConstants& constants = {});

    // The model of settings.path for meshes drawn with program, imported on
    // first use (afterUv runs only then); null when the file cannot be used.
    const SharedModel* model(const ModelImportSettings& settings, ShaderProgram* program,
                             const MeshHook& afterUv = {});
    // The same from a file already read (on another thread, ModelImport.h).
    const SharedModel* model(const ModelImportSettings& settings, ShaderProgram* program, ModelFile& file);
    bool holdsModel(const ModelImportSettings& settings, ShaderProgram* program) const;

    // How many textures, programs and models are held: a count that grew
    // means files were read.
    std::size_t heldCount() const { return textures_.size() + programs_.size() + models_.size(); }

    // Deletes every texture, program and mesh and drops the pending batch.
    // Needs the context; the cache can be filled again afterwards.
    void release();

private:
    using ModelKey = std::pair<std::string, const ShaderProgram*>;
    const SharedModel* build(const ModelImportSettings& settings, ShaderProgram* program, ModelFile& file,
                             const MeshHook& afterUv);

    std::map<std::string, std::unique_ptr<Texture>> textures_;
    // by the two files and the constants' #define lines
    std::map<std::tuple<std::string, std::string, std::string>, std::unique_ptr<ShaderProgram>> programs_;
    std::map<ModelKey, std::unique_ptr<SharedModel>> models_;
    std::unique_ptr<ImageBatch> batch_;  // images being decoded ahead, keyed by absolute path
};

// The process's one cache.
ResourceCache& resources();

}  // namespace quorvel::render
