// The skinned astronaut against a real context, built from small COLLADA
// figures written by the tests: what its construction leaves in GL, how a
// vertex pulled by five bones is refused, the bone palette the draw hands to
// the animation program, and the figure as it appears on screen.
// Screenshots go to /tmp/quorvel-actors/ for a look by eye.
#include <GL/glew.h>
#include <assimp/cimport.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RenderFixtures.h"
#include "SkinnedFigure.h"
#include "animation/BoneBuffers.h"
#include "scene/Astronaut.h"
#include "render/ModelCatalog.h"
#include "render/ResourceCache.h"
#include "render/Texture.h"
#include "render/Uniforms.h"
#include "support/Fixtures.h"

namespace quorvel::scene {
namespace {

using testing::SkinnedFigure;

// Square, to match the aspect ratio of 1 given to perspective() in the screen test.
constexpr int kSize = 256;
// Absolute, because the tests run with a scratch directory as their working directory.
const std::filesystem::path kScreenshots = "/tmp/quorvel-actors";

// Where the figure's arm sits bent, and where it would stand in the bind
// pose, at render scale 0.002 seen from 3 units away (pixels).
constexpr int kLowerBlockX = 128, kLowerBlockY = 149;
// Half the view's height at distance 3 is 3 * tan(22.5°) = 1.243 units, so 128 pixels cover 1.243.
// The point sampled on the arm is (0, 350, 0): upright it is 0.7 units up, 72 pixels above the
// centre, row 200. Bent about the joint at height 200 it goes to (-150, 200, 0), or 31 pixels left
// and 41 up: (97, 169). Rows count upwards from the bottom.
constexpr int kBentArmX = 97, kBentArmY = 169;
constexpr int kStraightArmX = 128, kStraightArmY = 200;

// Asks GL for the value the program holds, whether or not it is in use. For a name the program
// lacks, GL writes nothing and records an error, so m stays the identity; the glGetError() check
// at the end of a test tells that apart from an uploaded identity.
Mat4 uniformMatrix(GLuint program, const char* name) {
    Mat4 m;
    glGetUniformfv(program, glGetUniformLocation(program, name), m.m);
    return m;
}

// Compares element by element, so a failure names the index. A tolerance of 0 asks for exact
// equality.
void expectMatrix(const Mat4& actual, const Mat4& expected, float tolerance, const std::string& what) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << what << " element " << i;
}

// The arm's palette entry: about its joint at (0, 200, 0), 90 degrees about z.
Mat4 bentArm() {
    // The last transformation written acts first on a point: down by the joint's height, turn,
    // back up. (0, 350, 0) becomes (0, 150, 0), then (-150, 0, 0), then (-150, 200, 0), while the
    // joint itself stays put.
    const Mat4 atJoint = translate(Mat4(), Vec3(0, testing::kBlockHeight, 0));
    return translate(rotate(atJoint, 90, Vec3(0, 0, 1)), Vec3(0, -testing::kBlockHeight, 0));
}

// Each test gets its own animation program and scratch directory, whereas render::resources() and
// the astronaut's static clock and steering offsets are shared, so tests that depend on those set
// them first.
class AstronautGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        animation = testing::loadGameProgram("animation.vert", "animation.frag");
    }

    // Writes the figure as the astronaut's model file and builds the astronaut.
    std::unique_ptr<Astronaut> build(const SkinnedFigure& figure) {
        dir.write("Models/AstronautTextureBones.dae", testing::skinnedColladaDocument(figure));
        // The release also deletes the GL objects that earlier astronauts borrowed, so none of
        // them may be drawn after another build().
        render::resources().release();  // the cache would hand back the previous figure at this path
        return std::make_unique<Astronaut>(Mat4(), animation.get());
    }

    // What the render pass sets before the astronaut draws itself.
    void prepareRenderPass(const Mat4& view, const Mat4& projection) {
        // The program is still in use on return; the tests that call this put it back with
        // glUseProgram(0) when they have drawn.
        glUseProgram(animation->program);
        testing::shareView(view, projection);
        // Unit 0 is also the astronaut's textureUnit and the unit the screen test binds its white
        // texture to.
        render::uploadInt(*animation, "colorTexture", 0);
        render::uploadVec4(*animation, "mSpecular", Vec4(0, 0, 0, 1));
        render::uploadFloat(*animation, "mShininess", 1);
        render::uploadColor(*animation, "mDiffuse", 0.8f, 0.8f, 0.8f, 1);
        render::uploadColor(*animation, "mAmbient", 0.2f, 0.2f, 0.2f, 1);
    }

    // Owned here; the astronaut and its mesh hold only the raw pointer, so every astronaut must be
    // gone before the fixture is.
    std::unique_ptr<render::ShaderProgram> animation;
    testing::ScratchDirectory dir;
    // Must stay declared after dir: it is initialised from dir's path, and members are destroyed
    // in reverse order, so it ends while the directory still exists. The astronaut is given no
    // model path, so it finds the figure written by build() through the working directory.
    testing::WorkingDirectoryScope inScratch{dir.path()};
};

TEST_F(AstronautGlTest, ConstructionKeepsTheSceneAndBuildsTheSkeletonOnlyForAnAnimation) {
    struct Case {
        const char* what;
        SkinnedFigure figure;
        bool animated;
    };
    const Case cases[] = {
        {"animated", testing::twoBlockFigure(true), true},
        {"without animation", testing::twoBlockFigure(false), false},
    };
    for (const Case& c : cases) {
        const auto astronaut = build(c.figure);
        ASSERT_NE(astronaut->scene, nullptr) << c.what;
        EXPECT_EQ(astronaut->animator != nullptr, c.animated) << c.what;
        EXPECT_EQ(astronaut->mesh.program, animation.get()) << c.what;
        EXPECT_EQ(astronaut->textureUnit, 0) << c.what;
        EXPECT_EQ(astronaut->spinLevel, 10) << c.what;
        // Two blocks of six sides, each side two triangles: 2 * 6 * 2 = 24.
        EXPECT_EQ(astronaut->mesh.faceCount, 24u) << c.what;
        const render::BoundingBox& box = astronaut->boundingBox();
        EXPECT_FLOAT_EQ(box.corner.x, -50) << c.what;
        EXPECT_FLOAT_EQ(box.corner.y, 0) << c.what;
        // Both cases expect the full height of two blocks, 400, so the box measures the bind pose;
        // with the arm bent sideways the figure would be lower.
        EXPECT_FLOAT_EQ(box.extentY, 2 * testing::kBlockHeight) << c.what;
        if (c.animated) {
            EXPECT_NE(astronaut->animator->root(), nullptr) << c.what;
        }
    }
    // GL keeps an error until it is asked for, so this one check covers all the calls before it.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(AstronautGlTest, BoneBuffersCarryEachVertexsWeightAndBoneAndGoWithTheCache) {
    // Outlives the block below, so that the GL names can still be queried once the astronaut is
    // destroyed.
    std::vector<GLuint> names;
    {
        const auto astronaut = build(testing::twoBlockFigure(true));
        const aiMesh& mesh = *astronaut->scene->mMeshes[0];
        // Four corners for each side, not shared between sides: 2 blocks * 6 sides * 4 = 48.
        ASSERT_EQ(mesh.mNumVertices, 48u);
        ASSERT_NE(astronaut->weightBuffer(), 0u);
        ASSERT_NE(astronaut->boneIndexBuffer(), 0u);
        // The importer's bone order is not assumed: hip is the index of the hip bone, and with two
        // bones the arm's is 1 - hip. It is a float because the index buffer holds floats.
        const float hip = std::string(mesh.mBones[0]->mName.C_Str()) == "Hip" ? 0.0f : 1.0f;

        struct Attribute {
            const char* name;
            GLuint buffer;
        };
        // Filled in the order of the list below: [0] holds the weights, [1] the bone indices, four
        // floats per vertex in each.
        std::vector<float> contents[2];
        int k = 0;
        for (const Attribute& a : {Attribute{"inBoneWeights", astronaut->weightBuffer()},
                                   Attribute{"inBoneIndices", astronaut->boneIndexBuffer()}}) {
            const GLint location = animation->attributeLocation(a.name);
            ASSERT_GE(location, 0) << a.name;
            GLint enabled = 0, size = 0, bound = 0;
            // Attribute state belongs to the vertex array, so the queries need the mesh's one
            // bound.
            glBindVertexArray(astronaut->mesh.vertexArray);
            glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
            glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
            glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &bound);
            glBindVertexArray(0);
            EXPECT_TRUE(enabled) << a.name;
            EXPECT_EQ(size, 4) << a.name;
            EXPECT_EQ(static_cast<GLuint>(bound), a.buffer) << a.name;
            contents[k].resize(4 * 48);
            glBindBuffer(GL_ARRAY_BUFFER, a.buffer);
            GLint bytes = 0;
            glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
            // Four floats of 4 bytes for each of the 48 vertices, 768 bytes; the read below relies
            // on that size.
            EXPECT_EQ(bytes, 16 * 48) << a.name;
            glGetBufferSubData(GL_ARRAY_BUFFER, 0, 16 * 48, contents[k].data());
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            ++k;
        }
        // One full weight per vertex, on the hip below the joint and on the arm above it.
        for (unsigned v = 0; v < 48; ++v) {
            const float y = mesh.mVertices[v].y;
            EXPECT_FLOAT_EQ(contents[0][4 * v], 1) << v;
            for (int slot = 1; slot < 4; ++slot) EXPECT_EQ(contents[0][4 * v + slot], 0) << v;
            // Vertices exactly at the joint's height are skipped: the lower block's top and the
            // arm's bottom both lie there, so height does not tell their bone.
            if (y < testing::kBlockHeight) {
                EXPECT_EQ(contents[1][4 * v], hip) << v;
            } else if (y > testing::kBlockHeight) {
                EXPECT_EQ(contents[1][4 * v], 1 - hip) << v;
            }
        }
        names = {astronaut->mesh.vertexArray, astronaut->weightBuffer(), astronaut->boneIndexBuffer()};
    }
    // The astronaut only borrowed them: a new round's astronaut gets the
    // same buffers, and they go when the cache is released.
    EXPECT_TRUE(glIsVertexArray(names[0]));
    {
        // Constructed directly, since build() would release the cache and with it the buffers that
        // should be shared.
        const Astronaut again(Mat4(), animation.get());
        EXPECT_EQ(again.mesh.vertexArray, names[0]);
        EXPECT_EQ(again.weightBuffer(), names[1]);
    }
    render::resources().release();
    // Asked before anything new is built, because GL may give freed names out again.
    EXPECT_FALSE(glIsVertexArray(names[0]));
    EXPECT_FALSE(glIsBuffer(names[1]));
    EXPECT_FALSE(glIsBuffer(names[2]));

    // A last mesh without bones gets no bone buffers.
    SkinnedFigure withPart = testing::twoBlockFigure(true);
    // Adds a mesh without bones after the skinned one.
    withPart.withStaticPart = true;
    const auto astronaut = build(withPart);
    EXPECT_EQ(astronaut->weightBuffer(), 0u);
    EXPECT_EQ(astronaut->mesh.faceCount, 12u) << "the last mesh is the one drawn";
}

TEST_F(AstronautGlTest, AFifthInfluenceOnOneVertexStopsTheGame) {
    // The same document goes to two places: here for the direct import, and below to the
    // astronaut's own model path.
    const std::string path = dir.write("five.dae", testing::skinnedColladaDocument(testing::fiveInfluenceFigure()));
    // The astronaut's import trims every vertex to four influences...
    dir.write("Models/AstronautTextureBones.dae", testing::readFile(path));
    {
        const auto astronaut = std::make_unique<Astronaut>(Mat4(), animation.get());
        ASSERT_NE(astronaut->boneWeights, nullptr);
        EXPECT_NE(astronaut->weightBuffer(), 0u);
        // Slots come in fours per vertex, so v + 3 is the last one; a value there shows that the
        // import dropped no more than the fifth influence.
        for (size_t v = 0; v < astronaut->boneWeights->weights.size(); v += 4)
            EXPECT_NE(astronaut->boneWeights->weights[v + 3], 0) << "four of five kept";
    }
    // ...so only a file the importer left untrimmed reaches the guard.
    auto buildUntrimmed = [&] {
        // The astronaut's own flags less the one that limits weights, so all five influences
        // arrive.
        const aiScene* scene =
            aiImportFileEx(path.c_str(), render::models::kAstronautFlags & ~aiProcess_LimitBoneWeights, nullptr);
        // A failed import ends with 3 and an accepted mesh with 0 below; neither can pass for the
        // expected 255.
        if (!scene) std::_Exit(3);
        render::MeshBuffers buffers;
        buffers.program = animation.get();
        glGenVertexArrays(1, &buffers.vertexArray);
        // The attribute pointers are recorded in whichever vertex array is bound.
        glBindVertexArray(buffers.vertexArray);
        animation::BoneWeightArrays weights;
        animation::buildBoneBuffers(*scene->mMeshes[0], buffers, weights);
        std::_Exit(0);
    };
    // An exit status keeps only the low eight bits, so exit(-1) is seen as 255. The pattern is
    // anchored at both ends and leaves no room for other text on standard error.
    EXPECT_EXIT(buildUntrimmed(), ::testing::ExitedWithCode(255),
                "^The model has invalid bone weights and is not loaded\\.\n$");
}

TEST_F(AstronautGlTest, TheDrawHandsThePoseToTheAnimationProgram) {
    const auto astronaut = build(testing::twoBlockFigure(true));
    astronaut->modelMatrix = translate(Mat4(), Vec3(1, 2, 3));
    // The clock is static and shared by all astronauts, so another test may have moved it.
    Astronaut::animationClock = animation::AnimationClock();  // the pose of time 0
    Astronaut::animationClockMs = 0;
    prepareRenderPass(Mat4(), Mat4());
    astronaut->draw();
    EXPECT_EQ(Astronaut::animationClockMs, 0) << "a draw poses the figure at the play time; it does not move it";
    expectMatrix(uniformMatrix(animation->program, "modelMatrix"), astronaut->modelMatrix, 0, "model matrix");
    expectMatrix(uniformMatrix(animation->program, "boneMatrices[0]"), Mat4(), 1e-5f, "hip stays");
    // Looser than for the hip, because the joint's height multiplies any error in the rotation:
    // 0.00001 * 200 is already 0.002.
    expectMatrix(uniformMatrix(animation->program, "boneMatrices[1]"), bentArm(), 0.01f, "arm bent");
    // The figure has two bones, so these entries lie past its palette and must still be uploaded
    // as identities.
    for (const char* unused : {"boneMatrices[2]", "boneMatrices[59]"})
        expectMatrix(uniformMatrix(animation->program, unused), Mat4(), 0, unused);
    // Starts at -1 so that a query that wrote nothing would not look like an unbound vertex array.
    GLint vertexArray = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    EXPECT_EQ(vertexArray, 0) << "unbound after the draw";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glUseProgram(0);
}

TEST_F(AstronautGlTest, AMeshWithoutBonesUploadsIdentitiesAndTheLastUploadStays) {
    SkinnedFigure withPart = testing::twoBlockFigure(true);
    withPart.withStaticPart = true;
    const auto astronaut = build(withPart);
    prepareRenderPass(Mat4(), Mat4());
    const aiNode* root = astronaut->scene->mRootNode;
    const aiNode* figure = root->FindNode("Figure");
    ASSERT_NE(figure, nullptr);

    astronaut->draw();  // the figure's palette first, the unskinned part's last
    expectMatrix(uniformMatrix(animation->program, "boneMatrices[1]"), Mat4(), 0, "after the whole tree");
    // Uploads for this node alone, so the boneless part does not overwrite the arm's entry again.
    astronaut->uploadBoneMatrices(figure);
    expectMatrix(uniformMatrix(animation->program, "boneMatrices[1]"), bentArm(), 0.01f, "the figure alone");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glUseProgram(0);
}

TEST_F(AstronautGlTest, TheFigureAppearsOnScreenBentWhenAnimatedAndInBindPoseWithout) {
    testing::writeImage(dir.path() / "white.png", 4, 4, testing::ImageFormat::Png,
                        [](int, int) { return std::array<unsigned char, 4>{255, 255, 255, 255}; });
    render::Texture white((dir.path() / "white.png").string());
    white.bind(0, render::DisplayOptions());
    const Mat4 view = lookAt(Vec3(0, 0, 3), Vec3(0, 0, 0), Vec3(0, 1, 0));
    const Mat4 projection = perspective(45, 1, 0.1f, 100);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Without culling, the winding of the blocks' triangles cannot hide a side.
    glDisable(GL_CULL_FACE);

    struct Case {
        const char* what;
        bool animated;
        int litX, litY, emptyX, emptyY;
    };
    // The two cases swap their lit and empty points, so each pose must be drawn in its own place
    // and absent from the other's.
    const Case cases[] = {
        {"animated", true, kBentArmX, kBentArmY, kStraightArmX, kStraightArmY},
        {"bind-pose", false, kStraightArmX, kStraightArmY, kBentArmX, kBentArmY},
    };
    for (const Case& c : cases) {
        const auto astronaut = build(testing::twoBlockFigure(c.animated));
        const float s = physics::kAstronautRenderScale;
        astronaut->modelMatrix = scale(Mat4(), Vec3(s, s, s));
        testing::OffscreenTarget target(kSize, kSize);
        // Alpha 0 marks a pixel as untouched; the checks below read alpha, the fourth component,
        // whatever the lighting makes of the colour.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        prepareRenderPass(view, projection);
        astronaut->draw();
        target.savePng(kScreenshots / (std::string(c.what) + ".png"));
        EXPECT_GT(target.pixel(kLowerBlockX, kLowerBlockY)[3], 0) << c.what << ": lower block";
        EXPECT_GT(target.pixel(c.litX, c.litY)[3], 0) << c.what << ": arm";
        EXPECT_EQ(target.pixel(c.emptyX, c.emptyY)[3], 0) << c.what << ": not where the other pose has it";
        glUseProgram(0);
    }

    // As the game places it: steered, tilted 65 degrees and turning.
    const auto astronaut = build(testing::twoBlockFigure(true));
    // Static like the clock: offsets left by another test would move the figure away from the
    // origin.
    Astronaut::lateralOffset = Astronaut::verticalOffset = Astronaut::diveDepth = 0;
    astronaut->update(0.1, 0, 1);
    testing::OffscreenTarget target(kSize, kSize);
    // The clear colour with alpha 0 set in the loop is still in force.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    prepareRenderPass(view, projection);
    astronaut->draw();
    target.savePng(kScreenshots / "in-game.png");
    int lit = 0;
    const std::vector<unsigned char> pixels = target.read();
    // Starts at the first alpha byte and steps over whole RGBA pixels, counting those the figure
    // covered.
    for (size_t i = 3; i < pixels.size(); i += 4) lit += pixels[i] > 0;
    EXPECT_GT(lit, 500) << "drawn at the origin, facing the camera";
    EXPECT_GT(target.pixel(kLowerBlockX, 128 + 10)[3], 0) << "the hip block tilted towards the viewer";
    glUseProgram(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace quorvel::scene
