// Model import against a real context, through a scene class shaped like
// the game's (class-wide bounds, one MeshBuffers per object): what reaches
// the GL buffers, the material and the class bounds for small COLLADA
// fixtures, and what broken files do.
#include <GL/glew.h>
#include <assimp/cimport.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "RenderFixtures.h"
#include "render/ModelCatalog.h"
#include "render/ModelChecks.h"
#include "render/ResourceCache.h"
#include "scene/SceneObject.h"
#include "support/Fixtures.h"

namespace quorvel::scene {
namespace {

using render::BoundsRule;
using render::ImportFailure;
using render::ModelImportSettings;
using testing::colladaDocument;
using testing::ColladaMaterial;
using testing::ColladaMesh;
using testing::ScratchDirectory;

// Builds on the asteroid settings so that whatever is not overridden here, such as the failure
// message, stays as the game has it. The path is stored as a bare pointer into the caller's
// string, which must therefore live until the import is done. A temporary string passed inside a
// Crate declaration is enough, because it lives to the end of that whole declaration.
ModelImportSettings settingsFor(const std::string& path, float scale = 1,
                                ImportFailure onFailure = ImportFailure::KeepEmpty) {
    ModelImportSettings s = render::models::kAsteroid;
    s.path = path.c_str();
    s.boundsScale = scale;
    s.onFailure = onFailure;
    return s;
}

// A mesh-bearing class as the game writes them.
class Crate : public SceneObject {
public:
    // The program has to be in the mesh before importModel runs, since import hooks read it from
    // there to look up attribute locations. The import fills the buffers, material and shared
    // bounds, and returns a scene that this object must release, or null if there is none to keep.
    Crate(const ModelImportSettings& settings, render::ShaderProgram* program, const render::MeshHook& hook = {})
        : SceneObject(Mat4()) {
        textureUnit = 2;
        mesh.program = program;
        keptScene = importModel(settings, mesh, &bounds, hook);
    }
    // Frees just the Assimp scene. The GL buffers are left alone, because the resource cache owns
    // them and may hand them to another object with the same model.
    ~Crate() override {
        if (keptScene) aiReleaseImport(keptScene);
    }
    void update(double, int, float) override {}
    void draw() override { mesh.draw(); }
    btRigidBody* rigidBody() override { return nullptr; }
    // The box is worked out from the class-wide bounds, so it describes the crate built last. With
    // two crates alive, asking the first one gives the box of the second.
    render::BoundingBox& boundingBox() override { return bounds.computeBox(); }

    render::MeshBuffers mesh;
    const aiScene* keptScene = nullptr;
    // One set of bounds for all crates, rewritten by each import. Tests read it right after
    // building the crate they mean to check.
    static render::ClassBounds bounds;
};
render::ClassBounds Crate::bounds;

// Reads the size through GL_ARRAY_BUFFER, whose binding is not part of a vertex array, so no
// vertex array is disturbed. The size starts at -1 so that a failed query, as for buffer 0, cannot
// pass for an empty buffer.
GLint bufferSize(GLuint buffer) {
    GLint size = -1;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return size;
}

// What the object's vertex array records for one attribute location.
struct AttributeState {
    GLint enabled = 0, size = 0, type = 0, buffer = 0;
};
// Attribute settings live in the vertex array, so it has to be bound while they are read.
// Afterwards vertex array 0 is bound, whatever was bound before. A location of -1 makes GL record
// an error and leaves the fields at zero.
AttributeState attributeIn(GLuint vertexArray, GLint location) {
    AttributeState a;
    glBindVertexArray(vertexArray);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &a.enabled);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &a.size);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &a.type);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &a.buffer);
    glBindVertexArray(0);
    return a;
}

// Compares with EXPECT so that all three components are reported, not just the first wrong one.
// The label tells which of several vectors in a test was off.
void expectVec(const Vec3& v, float x, float y, float z, const char* what) {
    EXPECT_FLOAT_EQ(v.x, x) << what;
    EXPECT_FLOAT_EQ(v.y, y) << what;
    EXPECT_FLOAT_EQ(v.z, z) << what;
}

// The shader program is loaded once for the whole suite and shared by its tests, while each test
// gets its own scratch folder and a cleared memory of reported failures.
class ModelImportTest : public ::testing::Test {
protected:
    // A failed file is reported once until this memory is cleared. Without the reset, a test's
    // expected messages could depend on which tests ran before it.
    void SetUp() override { render::forgetReportedModelFailures(); }
    // Ownership passes from the smart pointer to the raw static pointer here, so TearDownTestSuite
    // has to delete it.
    static void SetUpTestSuite() { program = testing::loadGameProgram("texture.vert", "texture.frag").release(); }
    static void TearDownTestSuite() {
        delete program;
        program = nullptr;
    }
    // Writes a fixture and returns its path. Emptying the cache also deletes the GL buffers of
    // crates built earlier in the test, so write the files first, or finish checking a crate's
    // buffers before calling this again.
    std::string model(const std::string& name, const std::vector<ColladaMesh>& meshes,
                      const ColladaMaterial& material = {}) {
        render::resources().release();  // it would hand back the model read before at this path
        return dir.write(name, colladaDocument(meshes, material)).string();
    }
    static render::ShaderProgram* program;
    ScratchDirectory dir;
};
render::ShaderProgram* ModelImportTest::program = nullptr;

TEST_F(ModelImportTest, TwelveTriangleCubeFillsSeparateBuffersInOneVertexArray) {
    const std::string path = model("cube.dae", {testing::cube({2, 2, 2}, {3, 3, 3})});
    Crate crate(settingsFor(path), program);
    const render::MeshBuffers& mesh = crate.mesh;

    EXPECT_EQ(mesh.faceCount, 12u);
    ASSERT_NE(mesh.vertexArray, 0u);
    GLint elementBuffer = 0;
    // The element buffer binding is stored in the vertex array, so both this query and the size
    // query below need the array bound to see the right buffer.
    glBindVertexArray(mesh.vertexArray);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    glBindVertexArray(0);
    EXPECT_EQ(static_cast<GLuint>(elementBuffer), mesh.indexBuffer);

    GLint indexBytes = 0;
    glBindVertexArray(mesh.vertexArray);
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &indexBytes);
    glBindVertexArray(0);
    // 12 triangles of 3 indices are 36 indices, and 144 bytes makes each one a 4-byte integer.
    EXPECT_EQ(indexBytes, 144);
    // 24 distinct corners (four per face: own normal and uv).
    EXPECT_EQ(bufferSize(mesh.positionBuffer), 24 * 12);
    // A normal is three 4-byte floats, so 24 corners take 288 bytes. A uv has two floats, which
    // gives 24 * 8 = 192 bytes.
    EXPECT_EQ(bufferSize(mesh.normalBuffer), 24 * 12);
    EXPECT_EQ(bufferSize(mesh.uvBuffer), 24 * 8);

    struct Expected {
        const char* name;
        GLuint buffer;
        GLint components;
    };
    for (const Expected& e : {Expected{"position", mesh.positionBuffer, 3}, Expected{"normal", mesh.normalBuffer, 3},
                              Expected{"uv", mesh.uvBuffer, 2}}) {
        // Checking the recorded buffer name as well as the format proves that each attribute reads
        // from its own buffer and not from the one uploaded last.
        const AttributeState a = attributeIn(mesh.vertexArray, program->attributeLocation(e.name));
        EXPECT_TRUE(a.enabled) << e.name;
        EXPECT_EQ(a.size, e.components) << e.name;
        EXPECT_EQ(a.type, GL_FLOAT) << e.name;
        EXPECT_EQ(static_cast<GLuint>(a.buffer), e.buffer) << e.name;
    }

    // The draw renders 36 indices: 12 triangles.
    GLuint query = 0;
    glGenQueries(1, &query);
    glUseProgram(program->program);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    crate.draw();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    glUseProgram(0);
    GLuint primitives = 0;
    // Asking for GL_QUERY_RESULT waits until the GPU has finished the draw, so no polling is
    // needed.
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
    glDeleteQueries(1, &query);
    EXPECT_EQ(primitives, 12u);
    // Drawing must leave no vertex array bound, or later buffer bindings would change this mesh's
    // state. Starting at -1 keeps a failed query from looking like success.
    GLint boundArray = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundArray);
    EXPECT_EQ(boundArray, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ModelImportTest, MaterialAndBoundsComeFromTheFile) {
    ColladaMaterial material;
    // The components differ from one another and between the colours, so swapped channels or
    // mixed-up material colours would show.
    material.diffuse = {0.5f, 0.25f, 0.125f, 1};
    material.specular = {0.75f, 0.5f, 0.25f, 1};
    material.ambient = {0.1f, 0.2f, 0.3f, 1};
    material.shininess = 12;
    const std::string path = model("cube.dae", {testing::cube({2, 2, 2}, {3, 3, 3})}, material);
    Crate::bounds.boundsMin = Vec3(-7, -7, -7);  // left over from another object: reset first
    Crate crate(settingsFor(path), program);

    EXPECT_FLOAT_EQ(crate.diffuse.y, 0.25f);
    EXPECT_FLOAT_EQ(crate.diffuse.z, 0.125f);
    EXPECT_FLOAT_EQ(crate.specular.x, 0.75f);
    EXPECT_FLOAT_EQ(crate.ambient.z, 0.3f);
    EXPECT_FLOAT_EQ(crate.shininess, 12);

    // Positive model: the minimum stays at the origin.
    expectVec(Crate::bounds.boundsMin, 0, 0, 0, "boundsMin");
    // The cube spans 2 to 3, but the bounds start at the origin and grow from there. The box is
    // therefore 3 wide on each axis, not 1.
    expectVec(Crate::bounds.boundsMax, 3, 3, 3, "boundsMax");
    const render::BoundingBox& box = crate.boundingBox();
    expectVec(box.corner, 0, 0, 0, "box corner");
    expectVec(Vec3(box.extentX, box.extentY, box.extentZ), 3, 3, 3, "box extents");
}

TEST_F(ModelImportTest, LargeModelBoundsAreScaledAndANewObjectStartsThemAfresh) {
    ColladaMesh far;
    far.positions = {{1000, -500, 250}, {0, 0, 0}, {10, 0, 0}};
    far.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    far.uvs = {{0, 0}, {1, 0}, {1, 1}};
    far.indices = {0, 1, 2};
    // Both files are written before the first crate is built, because each call to model() empties
    // the resource cache.
    const std::string farPath = model("far.dae", {far});
    const std::string nearPath = model("near.dae", {testing::quad(1)});

    Crate first(settingsFor(farPath, render::models::kLargeModelScale), program);
    // The scale is 0.002: x 1000 becomes 2, y -500 becomes -1 and z 250 becomes 0.5. The remaining
    // limits are 0, from the vertex at the origin.
    expectVec(Crate::bounds.boundsMax, 2, 0, 0.5f, "scaled max");
    expectVec(Crate::bounds.boundsMin, 0, -1, 0, "scaled min");

    Crate second(settingsFor(nearPath, render::models::kLargeModelScale), program);
    // The quad reaches from -1 to 1, so 0.002 is its own scaled limit. Had the bounds been merged
    // with the first object's, the maximum x would still be 2.
    expectVec(Crate::bounds.boundsMax, 0.002f, 0.002f, 0, "second object's own max");
    expectVec(Crate::bounds.boundsMin, -0.002f, -0.002f, 0, "second object's own min");
}

TEST_F(ModelImportTest, MissingChannelsLeaveTheirBufferAtZeroAndTheAttributeOff) {
    ColladaMesh bare = testing::cube({0, 0, 0}, {1, 1, 1});
    bare.uvs.clear();
    ColladaMesh unlit = testing::cube({0, 0, 0}, {1, 1, 1});
    unlit.normals.clear();
    const GLint uvLocation = program->attributeLocation("uv");
    const GLint normalLocation = program->attributeLocation("normal");

    Crate noUv(settingsFor(model("bare.dae", {bare})), program);
    EXPECT_EQ(noUv.mesh.uvBuffer, 0u);
    EXPECT_NE(noUv.mesh.normalBuffer, 0u);
    EXPECT_FALSE(attributeIn(noUv.mesh.vertexArray, uvLocation).enabled);
    EXPECT_EQ(noUv.mesh.faceCount, 12u);

    Crate noNormals(settingsFor(model("unlit.dae", {unlit})), program);
    EXPECT_EQ(noNormals.mesh.normalBuffer, 0u);
    EXPECT_NE(noNormals.mesh.uvBuffer, 0u);
    EXPECT_FALSE(attributeIn(noNormals.mesh.vertexArray, normalLocation).enabled);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ModelImportTest, SeveralMeshesLeaveTheLastOneDrawnAndBoundsOverAll) {
    const std::string path = model("two.dae", {testing::cube({-5, -5, -5}, {-4, -4, -4}), testing::quad(1)});
    GLuint firstIndexBuffer = 0;
    int meshesSeen = 0;
    // The hook runs once per mesh, after its buffers exist. The first call notes the index buffer
    // that the second mesh is going to replace.
    Crate crate(settingsFor(path), program, [&](const aiMesh&, render::MeshBuffers& buffers) {
        if (meshesSeen++ == 0) firstIndexBuffer = buffers.indexBuffer;
    });
    EXPECT_EQ(meshesSeen, 2);
    // Two faces are the quad's own triangles. Counts that added up over the meshes would give 12 +
    // 2 = 14.
    EXPECT_EQ(crate.mesh.faceCount, 2u);
    EXPECT_FALSE(glIsBuffer(firstIndexBuffer)) << "the replaced mesh's buffers are released at once";
    expectVec(Crate::bounds.boundsMin, -5, -5, -5, "min covers the first mesh");
    expectVec(Crate::bounds.boundsMax, 1, 1, 0, "max covers the second mesh");
}

TEST_F(ModelImportTest, MaterialWithoutDiffuseImageIsReportedOncePerMesh) {
    ColladaMaterial textured;
    textured.diffuseTexture = true;
    struct Case {
        const char* what;
        std::vector<ColladaMesh> meshes;
        ColladaMaterial material;
        std::string expected;
    };
    const Case cases[] = {
        {"diffuse image", {testing::quad(1)}, textured, ""},
        {"colour only", {testing::quad(1)}, ColladaMaterial{}, "Failed to load materials\n"},
        {"two meshes, colour only",
         {testing::quad(1), testing::cube({0, 0, 0}, {1, 1, 1})},
         ColladaMaterial{},
         "Failed to load materials\nFailed to load materials\n"},
    };
    for (const Case& c : cases) {
        // Each case rewrites the same file name, which works because model() clears the cached
        // import of the previous case.
        const std::string path = model("m.dae", c.meshes, c.material);
        ::testing::internal::CaptureStdout();
        Crate crate(settingsFor(path), program);
        // Text written through C stdio may still sit in its buffer, so it is pushed out before the
        // capture is read.
        std::fflush(stdout);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.expected) << c.what;
        EXPECT_GT(crate.mesh.faceCount, 0u) << c.what << ": still built";
    }
}

// A COLLADA document whose visual scene nests `depth` nodes.
std::string nestedNodes(int depth) {
    std::string nodes;
    // Opens all the nodes before closing any, so each one is the child of the one before: depth 3
    // gives n0 holding n1 holding n2.
    for (int i = 0; i < depth; ++i) nodes += "<node id=\"n" + std::to_string(i) + "\">";
    for (int i = 0; i < depth; ++i) nodes += "</node>";
    return R"(<?xml version="1.0"?><COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">)"
           R"(<asset><up_axis>Y_UP</up_axis></asset><library_visual_scenes><visual_scene id="s">)" +
           nodes + R"(</visual_scene></library_visual_scenes><scene><instance_visual_scene url="#s"/></scene></COLLADA>)";
}

TEST_F(ModelImportTest, UnreadableModelsLeaveAnObjectWithoutGeometry) {
    ColladaMesh lines;
    lines.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    lines.indices = {0, 1, 1, 2};
    lines.primitive = "lines";
    ColladaMesh pastTheEnd = testing::quad(1);
    pastTheEnd.indices.back() = 4000;
    const std::string noMeshes =
        R"(<?xml version="1.0"?><COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">)"
        R"(<asset><up_axis>Y_UP</up_axis></asset><library_visual_scenes><visual_scene id="s"><node id="n"/>)"
        R"(</visual_scene></library_visual_scenes><scene><instance_visual_scene url="#s"/></scene></COLLADA>)";
    std::string hugeArray = colladaDocument({testing::quad(1)});
    // Inserts digits in front of the first array's own count, 7 being the length of the searched
    // text. A count of 12 would become 9999999912, while the data itself stays small.
    hugeArray.replace(hugeArray.find("count=\"") + 7, 0, "99999999");
    struct Case {
        const char* what;
        std::string path;
        const char* reason;  // a piece of the second line; null: no message at all
    };
    const Case cases[] = {
        {"missing file", (dir.path() / "Asteroid.dae").string(), "does not exist"},
        {"a directory", (dir.path() / "folder.dae").string(), "not a regular file"},
        {"garbage bytes", dir.write("garbage.dae", std::string("\x01\x02garbage\xff\xfe", 12)).string(),
         "not a COLLADA document"},
        {"cut-off COLLADA", dir.write("cut.dae", colladaDocument({testing::quad(1)}).substr(0, 400)).string(),
         "importer cannot read it"},
        {"nodes 10000 deep", dir.write("deep.dae", nestedNodes(10000)).string(), "deeper than 256"},
        {"an array of billions of values", dir.write("huge.dae", hugeArray).string(), "more than the budget"},
        {"an index past the last vertex", model("past.dae", {pastTheEnd}), ""},  // the importer sees this one
        {"COLLADA without meshes", dir.write("empty.dae", noMeshes).string(), nullptr},
        {"lines only", model("lines.dae", {lines}), nullptr},
    };
    // The path was put in the table above as plain text, so the folder just has to exist before
    // the loop imports it.
    std::filesystem::create_directory(dir.path() / "folder.dae");
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        // The default failure rule, KeepEmpty, lets the constructor return an object without
        // geometry, so that its state can be checked below.
        Crate crate(settingsFor(c.path), program);
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (c.reason) {
            // The game's message first, then the file and why.
            const std::string head = "Failed to open Asteroid.dea\n" + c.path + ": ";
            // Searching backwards from position 0 can match at the very start only, which makes
            // this a prefix test.
            EXPECT_EQ(said.rfind(head, 0), 0u) << c.what << ": " << said;
            // An empty reason is found at once, so for that case just the heading and the number
            // of lines are checked.
            EXPECT_NE(said.find(c.reason, head.size()), std::string::npos) << c.what << ": " << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << c.what << ": " << said;
        } else {
            EXPECT_EQ(said, "") << c.what;
        }
        EXPECT_EQ(crate.mesh.faceCount, 0u) << c.what;
        EXPECT_EQ(crate.mesh.vertexArray, 0u) << c.what;
        EXPECT_FLOAT_EQ(crate.diffuse.x, 1) << c.what << ": material untouched";
        // Drawing an object without geometry must be harmless: no vertex array, no faces and no GL
        // error.
        crate.draw();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
    }
}

TEST_F(ModelImportTest, AClassOfManyObjectsSaysOncePerFileThatItsModelFailed) {
    const std::string missing = (dir.path() / "Satellit.dae").string();
    const std::string other = (dir.path() / "Other.dae").string();
    ::testing::internal::CaptureStderr();
    // Each satellite is destroyed before the next is built, so the single report cannot depend on
    // an earlier object still being alive.
    for (int i = 0; i < 24; ++i) Crate satellite(settingsFor(missing), program);
    Crate another(settingsFor(other), program);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Failures are remembered per path, so the second file gets its own report. Both begin with
    // the asteroid message because settingsFor keeps that part of the settings.
    EXPECT_EQ(said, "Failed to open Asteroid.dea\n" + missing + ": the file does not exist\n" +
                        "Failed to open Asteroid.dea\n" + other + ": the file does not exist\n");
    // A new world tells it again.
    render::forgetReportedModelFailures();
    ::testing::internal::CaptureStderr();
    Crate again(settingsFor(missing), program);
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(ModelImportTest, HookAddsBuffersWhileTheVertexArrayIsBoundAndTheOwnerReleasesThem) {
    const std::string path = model("cube.dae", {testing::cube({0, 0, 0}, {1, 1, 1})});
    GLint boundDuringHook = -1;
    std::vector<GLuint> names;
    {
        Crate crate(settingsFor(path), program, [&](const aiMesh& mesh, render::MeshBuffers& buffers) {
            glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundDuringHook);
            // Four floats per vertex, so the buffer checked below holds 24 * 16 = 384 bytes.
            std::vector<float> weights(4u * mesh.mNumVertices, 0.25f);
            // Adding the name to extraBuffers lets it be released along with the mesh's other
            // buffers. The shader has no such attribute, so the data is uploaded but attached to
            // nothing.
            buffers.extraBuffers.push_back(
                render::uploadAttribute(*buffers.program, "inBoneWeights", weights.data(), weights.size(), 4));
        });
        EXPECT_EQ(static_cast<GLuint>(boundDuringHook), crate.mesh.vertexArray);
        ASSERT_EQ(crate.mesh.extraBuffers.size(), 1u);
        EXPECT_EQ(bufferSize(crate.mesh.extraBuffers[0]), 24 * 16);
        // The names are copied out because the crate is gone by the time they are checked again.
        names = {crate.mesh.indexBuffer, crate.mesh.positionBuffer, crate.mesh.normalBuffer, crate.mesh.uvBuffer,
                 crate.mesh.extraBuffers[0]};
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "unknown attribute is not attached";
    }
    // The crate only borrowed them; the resource cache owns them until it is released.
    for (GLuint name : names) EXPECT_TRUE(glIsBuffer(name)) << name;
    render::resources().release();
    for (GLuint name : names) EXPECT_FALSE(glIsBuffer(name)) << name;
}

TEST_F(ModelImportTest, KeptSceneOutlivesTheImportAndBoundsCoverTheLastMeshOnly) {
    const std::string path = model("figure.dae", {testing::cube({-9, -9, -9}, {-8, -8, -8}), testing::quad(2)});
    // Uses the astronaut settings directly, since settingsFor starts from the asteroid's, and
    // keeping the scene and bounding the last mesh are what is tested here.
    ModelImportSettings settings = render::models::kAstronaut;
    settings.path = path.c_str();
    Crate figure(settings, program);
    ASSERT_NE(figure.keptScene, nullptr);
    EXPECT_EQ(figure.keptScene->mNumMeshes, 2u);
    // The quad alone spans -2 to 2. If the first cube counted too, the minimum would be -9.
    expectVec(Crate::bounds.boundsMin, -2, -2, 0, "last mesh only");
    expectVec(Crate::bounds.boundsMax, 2, 2, 0, "last mesh only");
}

TEST_F(ModelImportTest, EarthLevelsStopTheGameWhenTheirModelCannotBeRead) {
    const std::string garbage = dir.write("Earth.dae", "not a model").string();
    struct Case {
        ModelImportSettings settings;
        const char* regex;
    };
    // Copies of the game's own settings, with just the path replaced, so the failure rule and
    // message under test are the real ones.
    ModelImportSettings low = render::models::kEarthLow, medium = render::models::kEarthMedium;
    low.path = garbage.c_str();
    const std::string missing = (dir.path() / "Earth_medium.dae").string();
    medium.path = missing.c_str();
    // The game's message, then the file and why. (The death test runs in a
    // fresh process with its own scratch folder, so only the name is known.)
    for (const Case& c : {Case{low, "^Failed to open Earth.dea\n[^\n]*/Earth.dae: the file is not a COLLADA document\n$"},
                          Case{medium, "^Failed to open Earth_medium.dea\n[^\n]*/Earth_medium.dae: the file does not exist\n$"}}) {
        // The constructor runs in a child process, which must end with status 255 and print the
        // expected text to stderr. The test process itself goes on to the next case.
        EXPECT_EXIT(Crate(c.settings, program), ::testing::ExitedWithCode(255), c.regex);
    }
}

}  // namespace
}  // namespace quorvel::scene
