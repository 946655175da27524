// Model import: turns a COLLADA file into the GL buffers, material values
// and class bounds of one scene object.
//
// Every visible scene class (sky box face, lens-flare elements, gauge and
// screen quads, the Earth levels, Moon, asteroids, satellites, astronaut)
// asks for its model in its constructor, with its own settings
// (ModelCatalog.h has the whole family). Each mesh of the file is built in
// turn into the MeshBuffers, replacing the previous one, so an object draws
// the last mesh of its file with that mesh's material while its class bounds
// cover every mesh. Scene objects import through the resource cache
// (ResourceCache.h), which runs this once per file and lends the result to
// every object of the class.
//
// Failures: a file that does not open or parse, or that ModelChecks refuses
// before or after the import, prints the class's message on standard error
// and a second line with the file and the reason; the Earth levels then stop
// the game, everyone else stays without geometry and draws nothing (and a
// class of many objects says so once per file). A file that parses but holds no mesh
// gives an object without geometry and no message. Meshes of points or lines
// (faces with fewer than three indices) are skipped.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "render/ClassBounds.h"
#include "render/Math.h"
#include "render/MeshBuffers.h"

struct aiMesh;
struct aiScene;

namespace Assimp {
class Importer;
}

namespace quorvel::render {

class ShaderProgram;

enum class ImportFailure {
    KeepEmpty,  // message, then an object without geometry
    Stop,       // message, then the game ends with status -1
};

enum class BoundsRule {
    None,        // class keeps a fixed box (sky box faces)
    EveryMesh,   // widened over every mesh's vertices
    LastMesh,    // widened once, after all meshes, over the last one (astronaut)
};

struct ModelImportSettings {
    const char* path;            // relative to the working directory
    const char* failureMessage;  // printed on standard error as it stands
    ImportFailure onFailure;
    BoundsRule boundsRule;
    float boundsScale;           // applied to every position before comparing
    unsigned postProcessFlags;   // Assimp aiProcess_* bits
    // False: a local Assimp::Importer whose scene dies with the import.
    // True: aiImportFileEx; the scene is handed back and the caller releases
    // it with aiReleaseImport (the astronaut keeps its bones and animation).
    bool keepScene;
};

// Runs for every built mesh after its uv buffer, while its vertex array is
// still bound: the place for extra per-vertex buffers (bone weights and
// indices). Buffers it creates go into buffers.extraBuffers.
using MeshHook = std::function<void(const aiMesh& mesh, MeshBuffers& buffers)>;

// Where an import writes its results.
struct ModelImportTarget {
    MeshBuffers& mesh;  // mesh.program must be set: attribute locations come from it
    Vec4& diffuse;
    Vec4& specular;
    Vec4& ambient;
    float& shininess;
    ClassBounds* bounds;  // widened, not reset; null with BoundsRule::None
    MeshHook afterUv;     // may be empty
};

// One model file as the importer read it, before anything reaches GL.
// Reading needs no context and may run on any thread (each read has its own
// importer); building needs the GL thread. Move-only.
struct ModelFile {
    ModelFile();
    ~ModelFile();  // releases a kept scene that was never handed over
    ModelFile(ModelFile&& other) noexcept;
    ModelFile& operator=(ModelFile&& other) noexcept;

    // The scene read, or null when the file could not be read.
    const aiScene* scene() const;

    std::unique_ptr<Assimp::Importer> importer;  // owned; owns the scene of a file not kept
    const aiScene* keptScene = nullptr;          // owned until buildModel hands it over (aiReleaseImport)
    std::string problem;  // why the file cannot be used (ModelChecks or the importer); empty when it can
};

// Reads the file with the settings' post-processing and runs the checks of
// ModelChecks.h before and after the import. Prints nothing.
ModelFile readModelFile(const ModelImportSettings& settings);

// Builds a file read by readModelFile into the target, or reports its
// failure as described above. Returns the kept scene with keepScene (the
// caller then owns it), otherwise null.
const aiScene* buildModel(ModelFile& file, const ModelImportSettings& settings, const ModelImportTarget& target);

// Reads and builds in one go: the one place a model file is imported.
const aiScene* importModel(const ModelImportSettings& settings, const ModelImportTarget& target);

// Creates an array buffer from count floats, attaches it to the program's
// attribute `name` with `components` floats per vertex and enables it. The
// vertex array to record into must be bound. Returns the buffer name.
GLuint uploadAttribute(const ShaderProgram& program, const char* name, const float* data, unsigned count,
                       int components);

// True for the meshes the importer builds: at least one face, and every face
// with three or more indices (points and lines are skipped).
bool isTriangleMesh(const aiMesh& mesh);

}  // namespace quorvel::render
