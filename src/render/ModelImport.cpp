/*
 * Loads a model file and fills a mesh record, material values and bounds from it. The work has two
 * halves: readModelFile() checks and imports without any GL call and keeps the outcome in a
 * ModelFile, and buildModel() turns that into GL objects, so it needs a current context. A failure
 * travels as text in ModelFile::problem and is reported only when buildModel() runs. importModel()
 * does both halves in a row.
 */
#include "render/ModelImport.h"

#include <assimp/cimport.h>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/Console.h"
#include "render/ModelChecks.h"
#include "render/ShaderProgram.h"

namespace quorvel::render {

namespace {

// Takes the first three indices of each face, which isTriangleMesh() has made sure exist. The
// result holds 3 * faceCount entries, the count MeshBuffers::draw() asks for.
std::vector<GLuint> triangleIndices(const aiMesh& mesh) {
    std::vector<GLuint> indices;
    indices.reserve(3u * mesh.mNumFaces);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f)
        for (unsigned k = 0; k < 3; ++k) indices.push_back(mesh.mFaces[f].mIndices[k]);
    return indices;
}

void buildBuffers(const aiMesh& mesh, const ModelImportTarget& target) {
    MeshBuffers& buffers = target.mesh;
    buffers.release();  // a later mesh of the file replaces the earlier one at once

    const std::vector<GLuint> indices = triangleIndices(mesh);
    buffers.faceCount = mesh.mNumFaces;

    glGenVertexArrays(1, &buffers.vertexArray);
    // The vertex array has to be bound before the element buffer and the attributes are set up,
    // because it records both.
    glBindVertexArray(buffers.vertexArray);

    glGenBuffers(1, &buffers.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);

    // The caller must have set program before the build; release() leaves it alone.
    const ShaderProgram& program = *buffers.program;
    const unsigned vertices = mesh.mNumVertices;
    if (mesh.mVertices && vertices > 0)
        buffers.positionBuffer = uploadAttribute(program, "position", &mesh.mVertices[0].x, 3 * vertices, 3);
    if (mesh.mNormals && vertices > 0)
        buffers.normalBuffer = uploadAttribute(program, "normal", &mesh.mNormals[0].x, 3 * vertices, 3);
    if (mesh.mTextureCoords[0] && vertices > 0) {
        std::vector<float> uv;
        // Assimp stores three floats per texture coordinate; only x and y are packed for upload.
        uv.reserve(2u * vertices);
        for (unsigned v = 0; v < vertices; ++v) {
            uv.push_back(mesh.mTextureCoords[0][v].x);
            uv.push_back(mesh.mTextureCoords[0][v].y);
        }
        buffers.uvBuffer = uploadAttribute(program, "uv", uv.data(), 2 * vertices, 2);
    }
    // Runs while the vertex array is still bound, so attributes the hook uploads are recorded in
    // it.
    if (target.afterUv) target.afterUv(mesh, buffers);

    // The vertex array goes first: clearing the element buffer binding while it is bound would
    // erase that buffer from its record.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// A key the material lacks leaves the field as it was.
void readMaterial(const aiMaterial& material, const ModelImportTarget& target) {
    aiString texturePath;  // asked for, never used: the images are bound by unit
    if (aiGetMaterialTexture(&material, aiTextureType_DIFFUSE, 0, &texturePath) != aiReturn_SUCCESS) {
        std::fputs("Failed to load materials\n", stdout);
    }

    const struct {
        const char* key;
        Vec4& field;
    } colours[] = {{"$clr.diffuse", target.diffuse}, {"$clr.specular", target.specular}, {"$clr.ambient", target.ambient}};
    for (const auto& colour : colours) {
        aiColor4D value(0, 0, 0, 0);
        if (aiGetMaterialColor(&material, colour.key, 0, 0, &value) == aiReturn_SUCCESS)
            colour.field = Vec4(value.r, value.g, value.b, value.a);
    }

    float shininess = 0;
    // Tells Assimp there is room for one float, so a longer array cannot write past shininess.
    unsigned int maxCount = 1;
    if (aiGetMaterialFloatArray(&material, "$mat.shininess", 0, 0, &shininess, &maxCount) == aiReturn_SUCCESS)
        target.shininess = shininess;
}

void importScene(const aiScene& scene, const ModelImportSettings& settings, const ModelImportTarget& target) {
    // A file without meshes comes back "incomplete", with a stand-in mesh
    // Assimp makes from the node tree; that is not the model's geometry.
    if (!scene.mMeshes || (scene.mFlags & AI_SCENE_FLAGS_INCOMPLETE)) return;
    const aiMesh* lastBuilt = nullptr;
    // Each triangle mesh replaces the buffers of the one before, so the last one is drawn. Bounds
    // under EveryMesh add up instead: with meshes of 10 and 4 faces, faceCount ends at 4 while the
    // bounds take in both. Material values a later mesh lacks stay as the earlier one set them.
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh& mesh = *scene.mMeshes[m];
        if (!isTriangleMesh(mesh)) continue;
        buildBuffers(mesh, target);
        if (mesh.mMaterialIndex < scene.mNumMaterials) readMaterial(*scene.mMaterials[mesh.mMaterialIndex], target);
        if (settings.boundsRule == BoundsRule::EveryMesh && target.bounds)
            widenBounds(mesh, settings.boundsScale, target.bounds->boundsMin, target.bounds->boundsMax);
        lastBuilt = &mesh;
    }
    if (settings.boundsRule == BoundsRule::LastMesh && target.bounds && lastBuilt)
        widenBounds(*lastBuilt, settings.boundsScale, target.bounds->boundsMin, target.bounds->boundsMax);
}

// The class's message stands first, as the game has always printed it; the
// second line says which file and why. A class of many objects (asteroids,
// satellites, flare quads) says it once per file.
void reportFailure(const ModelImportSettings& settings, const std::string& reason) {
    const std::string message = std::string(settings.failureMessage) + "\n" + settings.path + ": " + reason;
    // Stop is handled before the once-per-path test, so it does not depend on what was reported
    // earlier. That test goes by path, not by settings: entries sharing one file print a single
    // message between them.
    if (settings.onFailure == ImportFailure::Stop) platform::exitWithStartupFailure(message, stderr);
    if (!firstModelFailureReport(settings.path)) return;
    std::fputs(message.c_str(), stderr);
    std::fputc('\n', stderr);
}

std::string importerReason(const char* error) {
    return error && *error ? std::string("the importer cannot read it: ") + error : "the importer cannot read it";
}

}  // namespace

// A single face with fewer than three indices (a point or a line) rules out the whole mesh, since
// the draw calls assume three per face.
bool isTriangleMesh(const aiMesh& mesh) {
    if (mesh.mNumFaces == 0 || !mesh.mFaces) return false;
    for (unsigned f = 0; f < mesh.mNumFaces; ++f)
        if (mesh.mFaces[f].mNumIndices < 3) return false;
    return true;
}

// The count is in floats, not vertices: 100 uv pairs give count 200 and components 2. The caller
// must have the target vertex array bound and owns the returned buffer.
GLuint uploadAttribute(const ShaderProgram& program, const char* name, const float* data, unsigned count,
                       int components) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(float)), data, GL_STATIC_DRAW);
    // A name the program does not declare has no location; the buffer is
    // kept but not attached (GL would only raise an error for -1).
    const GLint location = program.attributeLocation(name);
    if (location >= 0) {
        glEnableVertexAttribArray(static_cast<GLuint>(location));
        glVertexAttribPointer(static_cast<GLuint>(location), components, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    return buffer;
}

ModelFile::ModelFile() = default;
ModelFile::~ModelFile() {
    // Frees only a scene from aiImportFileEx(); one read through importer is freed by the importer
    // itself.
    if (keptScene) aiReleaseImport(keptScene);
}
ModelFile::ModelFile(ModelFile&& other) noexcept
    : importer(std::move(other.importer)), keptScene(other.keptScene), problem(std::move(other.problem)) {
    other.keptScene = nullptr;
}

ModelFile& ModelFile::operator=(ModelFile&& other) noexcept {
    if (this == &other) return *this;
    if (keptScene) aiReleaseImport(keptScene);
    importer = std::move(other.importer);
    keptScene = other.keptScene;
    other.keptScene = nullptr;
    problem = std::move(other.problem);
    return *this;
}

const aiScene* ModelFile::scene() const { return keptScene ? keptScene : importer ? importer->GetScene() : nullptr; }

ModelFile readModelFile(const ModelImportSettings& settings) {
    ModelFile file;
    // What would crash or stall the importer never reaches it.
    file.problem = modelFileProblem(settings.path);
    if (!file.problem.empty()) return file;

    if (settings.keepScene) {
        // The C interface gives a scene that is not tied to an Importer object here, so it can
        // outlive this ModelFile. Whoever holds it must free it with aiReleaseImport().
        file.keptScene = aiImportFileEx(settings.path, settings.postProcessFlags, nullptr);
        if (!file.keptScene) {
            file.problem = importerReason(aiGetErrorString());
            return file;
        }
    } else {
        file.importer = std::make_unique<Assimp::Importer>();
        if (!file.importer->ReadFile(settings.path, settings.postProcessFlags)) {
            // The error text belongs to the importer, so it is copied before the reset.
            file.problem = importerReason(file.importer->GetErrorString());
            file.importer.reset();
            return file;
        }
    }
    // keepScene doubles as the skinned flag, which turns the bone checks on.
    file.problem = importedSceneProblem(*file.scene(), settings.keepScene);
    return file;
}

// Null does not always mean failure: without keepScene it is returned after a good build too. Once
// a kept scene has been handed over, a second call finds no scene and reports a failure.
const aiScene* buildModel(ModelFile& file, const ModelImportSettings& settings, const ModelImportTarget& target) {
    if (!file.problem.empty() || !file.scene()) {
        reportFailure(settings, file.problem.empty() ? importerReason(nullptr) : file.problem);
        return nullptr;
    }
    importScene(*file.scene(), settings, target);
    if (!settings.keepScene) return nullptr;
    const aiScene* kept = file.keptScene;
    file.keptScene = nullptr;  // the caller's now
    return kept;
}

const aiScene* importModel(const ModelImportSettings& settings, const ModelImportTarget& target) {
    ModelFile file = readModelFile(settings);
    // The ModelFile ends with this call and frees its scene, unless buildModel() has handed it
    // over.
    return buildModel(file, settings, target);
}

}  // namespace quorvel::render
