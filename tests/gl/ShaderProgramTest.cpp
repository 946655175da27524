// The game's programs against a real context: the attribute and uniform
// contract the drawing code relies on, the programs as the builder puts
// them together from the shared parts and constants, and every way a
// program can fail to come up, checked by running the process to its exit.
#include <GL/glew.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "glcount/GlCallCounter.h"
#include "RenderFixtures.h"
#include "animation/SkeletonAnimator.h"
#include "scene/SkyboxPart.h"
#include "effects/FlareBatch.h"
#include "render/SharedUniforms.h"
#include "render/ShaderProgram.h"
#include "render/TextureSlots.h"
#include "render/Uniforms.h"
#include "support/Fixtures.h"

namespace quorvel::render {
namespace {

using testing::loadGameProgram;
using testing::ScratchDirectory;

// A small vertex and fragment pair that compiles and links on its own. The exit tests combine one
// good half with one bad file, so the failure they see can only come from the bad one.
constexpr const char* kPassVertex = "#version 330\nlayout(location = 0) in vec3 position;\n"
                                    "void main() { gl_Position = vec4(position, 1.0); }\n";
constexpr const char* kPassFragment = "#version 330\nout vec4 fragColor;\n"
                                      "void main() { fragColor = vec4(1.0); }\n";

// A location of -1 means the program has no such active attribute. The texture program must lack
// the two bone attributes, while the animation program must have all five.
TEST(ShaderProgramTest, AttributesSitWhereTheDrawingCodeLooksForThem) {
    const auto texture = loadGameProgram("texture.vert", "texture.frag");
    const auto animation = loadGameProgram("animation.vert", "animation.frag");

    // Immediate-mode particle vertices arrive on generic attribute 0.
    EXPECT_EQ(texture->attributeLocation("position"), 0);
    // Here normal and uv only have to exist; the upload test further down pins uv to location 2.
    EXPECT_GE(texture->attributeLocation("normal"), 0);
    EXPECT_GE(texture->attributeLocation("uv"), 0);
    EXPECT_EQ(texture->attributeLocation("inBoneWeights"), -1);
    EXPECT_EQ(texture->attributeLocation("inBoneIndices"), -1);

    for (const char* name : {"position", "normal", "uv", "inBoneWeights", "inBoneIndices"})
        EXPECT_GE(animation->attributeLocation(name), 0) << name;

    // Colour output 0 is the one that reaches the first draw buffer, so both fragment shaders must
    // put fragColor there.
    for (const auto* program : {texture.get(), animation.get()})
        EXPECT_EQ(glGetFragDataLocation(program->program, "fragColor"), 0);
}

TEST(ShaderProgramTest, EveryUniformOfTheContractIsLiveAndInTheTableFilledAtLink) {
    const auto texture = loadGameProgram("texture.vert", "texture.frag");
    const auto animation = loadGameProgram("animation.vert", "animation.frag");
    const auto lit = loadGameProgram("lit.vert", "texture.frag");
    const char* own[] = {"modelMatrix", "colorTexture", "mDiffuse", "mSpecular", "mAmbient", "mShininess"};
    for (const auto* program : {texture.get(), animation.get()})
        for (const char* name : own) {
            // This check is needed besides the comparison below it: a uniform the linker dropped
            // would give -1 on both sides and still compare equal.
            EXPECT_GE(program->uniformLocation(name), 0) << name;
            EXPECT_EQ(program->uniformLocation(name), glGetUniformLocation(program->program, name)) << name;
        }
    // GL lists an array uniform as "boneMatrices[0]" but also finds it by its bare name, so the
    // table must answer the bare name with the same location.
    EXPECT_EQ(animation->uniformLocation("boneMatrices"), glGetUniformLocation(animation->program, "boneMatrices"));
    EXPECT_GE(lit->uniformLocation("firstPlacement"), 0);
    EXPECT_EQ(texture->uniformLocation("noSuchUniform"), -1);
    // Members of the shared blocks are not uniforms of their own.
    EXPECT_EQ(texture->uniformLocation("viewMatrix"), -1);
    EXPECT_EQ(texture->attributeLocation("position"), glGetAttribLocation(texture->program, "position"));
}

// Each value sits in the shared buffer where the block the programs declare
// reads it, and both blocks are tied to their binding points at link time.
TEST(ShaderProgramTest, TheSharedBlocksReadTheBufferAsTheGameWritesIt) {
    const auto texture = loadGameProgram("texture.vert", "texture.frag");
    const auto animation = loadGameProgram("animation.vert", "animation.frag");
    const auto lit = loadGameProgram("lit.vert", "texture.frag");
    // GL leaves GL_INVALID_INDEX for a name that is not active, and the lambda turns that into -1.
    // No offsetof value is negative, so a member missing from the shader fails the comparison
    // instead of passing by chance.
    auto offsetOf = [](GLuint program, const char* member) {
        GLuint index = GL_INVALID_INDEX;
        glGetUniformIndices(program, 1, &member, &index);
        if (index == GL_INVALID_INDEX) return -1;
        GLint offset = -1;
        glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
        return offset;
    };
    auto bindingOf = [](GLuint program, const char* block) {
        const GLuint index = glGetUniformBlockIndex(program, block);
        GLint binding = -1;
        if (index != GL_INVALID_INDEX) glGetActiveUniformBlockiv(program, index, GL_UNIFORM_BLOCK_BINDING, &binding);
        return binding;
    };
    // The left column holds the names used in the shaders, the right one the fields of the C++
    // record. Several differ, such as sDiffuse and lightDiffuse, so the byte offset is all that
    // ties them together. Moving a field on one side only makes the shader read another value
    // without any GL error.
    const struct {
        const char* member;
        std::size_t offset;
    } view[] = {
        {"viewMatrix", offsetof(ViewRecord, viewMatrix)},       {"projectionMatrix", offsetof(ViewRecord, projectionMatrix)},
        {"eyePosition", offsetof(ViewRecord, eyePosition)},     {"sDiffuse", offsetof(ViewRecord, lightDiffuse)},
        {"sSpecular", offsetof(ViewRecord, lightSpecular)},     {"sAmbient", offsetof(ViewRecord, lightAmbient)},
        {"lightpos", offsetof(ViewRecord, lightPosition)},
    };
    for (const auto* program : {texture.get(), animation.get(), lit.get()}) {
        EXPECT_EQ(bindingOf(program->program, "View"), static_cast<GLint>(kViewBinding));
        for (const auto& m : view)
            EXPECT_EQ(offsetOf(program->program, m.member), static_cast<GLint>(m.offset)) << m.member;
    }
    // The instanced program is the only one of the three checked for this block. The offset of
    // placements[1] proves that the array stride in the shader equals the size of the C++ record;
    // otherwise every placement after the first would be read shifted.
    EXPECT_EQ(bindingOf(lit->program, "Placements"), static_cast<GLint>(kPlacementBinding));
    EXPECT_EQ(offsetOf(lit->program, "placements[0].model"), 0);
    EXPECT_EQ(offsetOf(lit->program, "placements[0].normal"), static_cast<GLint>(offsetof(PlacementRecord, normalMatrix)));
    EXPECT_EQ(offsetOf(lit->program, "placements[1].model"), static_cast<GLint>(sizeof(PlacementRecord)));
    GLint placementBytes = 0;
    glGetActiveUniformBlockiv(lit->program, glGetUniformBlockIndex(lit->program, "Placements"),
                              GL_UNIFORM_BLOCK_DATA_SIZE, &placementBytes);
    // The block size fixes the array length as well as the stride: a shader array longer or
    // shorter than kMaxPlacements would change the total.
    EXPECT_EQ(placementBytes, static_cast<GLint>(kMaxPlacements * sizeof(PlacementRecord)));
}

// The uniforms outside blocks (name, GL type, array size) and the blocks a
// program reads, from GL itself.
struct Interface {
    std::map<std::string, std::pair<GLenum, GLint>> uniforms;
    std::set<std::string> blocks;
    bool operator==(const Interface& o) const { return uniforms == o.uniforms && blocks == o.blocks; }
};
Interface interfaceOf(GLuint program) {
    Interface found;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0, block = -1;
        GLenum type = 0;
        const GLuint index = static_cast<GLuint>(i);
        glGetActiveUniform(program, index, sizeof name, nullptr, &size, &type, name);
        glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
        if (block < 0) found.uniforms[name] = {type, size};
    }
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &count);
    for (GLint b = 0; b < count; ++b) {
        char name[64] = {};
        glGetActiveUniformBlockName(program, static_cast<GLuint>(b), sizeof name, nullptr, name);
        found.blocks.insert(name);
    }
    return found;
}

// Every game program, put together from the shared parts and the game's
// constants, links with the interface the drawing code uploads to: the
// uniforms the hand-written sources had (the camera and the light of every
// program in the "View" block), with the arrays as long as the C++ side.
TEST(ShaderProgramTest, TheProgramsBuiltFromTheSharedPartsKeepTheirUniformTables) {
    const std::pair<GLenum, GLint> mat4{GL_FLOAT_MAT4, 1}, vec4{GL_FLOAT_VEC4, 1}, vec3{GL_FLOAT_VEC3, 1},
        one{GL_INT, 1}, sampler{GL_SAMPLER_2D, 1};
    const std::map<std::string, std::pair<GLenum, GLint>> material{
        {"mDiffuse", vec4}, {"mSpecular", vec4}, {"mAmbient", vec4}, {"mShininess", {GL_FLOAT, 1}}};
    auto with = [](std::map<std::string, std::pair<GLenum, GLint>> a,
                   const std::map<std::string, std::pair<GLenum, GLint>>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    const struct {
        const char* vertex;
        const char* fragment;
        Interface expected;
    } programs[] = {
        {"texture.vert", "texture.frag", {with(material, {{"modelMatrix", mat4}, {"colorTexture", sampler}}), {"View"}}},
        {"animation.vert",
         "animation.frag",
         {with(material, {{"modelMatrix", mat4},
                          {"colorTexture", sampler},
                          {"boneMatrices[0]", {GL_FLOAT_MAT4, animation::kMaxBones}}}),
          {"View"}}},
        {"lit.vert", "texture.frag", {with(material, {{"firstPlacement", one}, {"colorTexture", sampler}}), {"View", "Placements"}}},
        {"matte.vert",
         "matte.frag",
         {{{"modelMatrix", mat4}, {"mDiffuse", vec4}, {"mAmbient", vec4}, {"colorTexture", sampler}}, {"View"}}},
        {"sky.vert",
         "matte.frag",
         {{{"faceMatrices[0]", {GL_FLOAT_MAT4, scene::kSkyboxFaces}},
           {"mDiffuse", vec4},
           {"mAmbient", vec4},
           {"colorTexture", sampler}},
          {"View"}}},
        {"flare.vert",
         "flare.frag",
         {{{"elementMatrices[0]", {GL_FLOAT_MAT4, effects::kMostFlareElements}},
           {"elementRuns[0]", {GL_INT_VEC4, effects::kMostFlareElements}},
           {"outlineRects", {GL_UNSIGNED_INT_SAMPLER_BUFFER, 1}},
           {"wholeQuads", one},
           {"reversed", one},
           {"quadCorners[0]", {GL_FLOAT_VEC2, 6}},
           {"quadOrigin", vec3},
           {"quadAlongU", vec3},
           {"quadAlongV", vec3},
           {"quadNormal", vec3},
           {"mDiffuse", vec4},
           {"mAmbient", vec4},
           {"sprites", {GL_SAMPLER_2D_ARRAY, 1}}},
          {"View"}}},
        {"particle.vert",
         "particle.frag",
         {{{"fountainRecords", {GL_SAMPLER_BUFFER, 1}},
           {"fountainAlive", {GL_UNSIGNED_INT_SAMPLER_BUFFER, 1}},
           {"fountainFrame", vec4},
           {"blended", one},
           {"modelMatrix", mat4},
           {"colorTexture", sampler},
           {"mDiffuse", vec4},
           {"mAmbient", vec4}},
          {"View"}}},
    };
    for (const auto& p : programs) {
        const auto program = loadGameProgram(p.vertex, p.fragment);
        EXPECT_TRUE(interfaceOf(program->program) == p.expected) << p.vertex << " and " << p.fragment;
    }
}

// A constant reaches GLSL as the builder hands it over: the same source
// declares an array as long as the number given, whatever it is.
TEST(ShaderProgramTest, AConstantHandedToTheBuilderSizesTheShadersArray) {
    ScratchDirectory dir;
    const std::string vertex = dir.write("probe.vert", R"(#version 330
layout(std140) uniform Probe {
    vec4 values[kProbeLength];
};
void main() { gl_Position = values[kProbeLength - 1]; }
)").string();
    const std::string fragment = dir.write("probe.frag", kPassFragment).string();
    for (const long long length : {3LL, 7LL}) {
        const ShaderProgram program(vertex, fragment, {{"kProbeLength", length}});
        GLint bytes = 0;
        glGetActiveUniformBlockiv(program.program, glGetUniformBlockIndex(program.program, "Probe"),
                                  GL_UNIFORM_BLOCK_DATA_SIZE, &bytes);
        EXPECT_EQ(bytes, 16 * length);
    }
}

// The samplers that always read one unit get it when the program is linked,
// so no draw sets them and a draw that did would cost no call.
TEST(ShaderProgramTest, FixedSamplersReadTheirUnitsFromLinkOn) {
    const auto flare = loadGameProgram("flare.vert", "flare.frag");
    const auto particles = loadGameProgram("particle.vert", "particle.frag");
    const auto text = loadGameProgram("text.vert", "text.frag");
    const struct {
        const ShaderProgram* program;
        const char* sampler;
        int unit;
    } cases[] = {
        {flare.get(), "sprites", kFlareSpritesUnit},
        {flare.get(), "outlineRects", kFlareOutlinesUnit},
        {particles.get(), "fountainRecords", kFountainRecordsUnit},
        {particles.get(), "fountainAlive", kFountainAliveUnit},
        {text.get(), "atlas", kTextAtlasUnit},
    };
    for (const auto& c : cases) {
        GLint unit = -1;
        glGetUniformiv(c.program->program, c.program->uniformLocation(c.sampler), &unit);
        EXPECT_EQ(unit, c.unit) << c.sampler;
        glUseProgram(c.program->program);
        glcount::Counting counter;
        uploadInt(*c.program, c.sampler, c.unit);
        EXPECT_EQ(counter.calls("glUniform1i"), 0) << c.sampler;
    }
    glUseProgram(0);
}

// An upload asks GL nothing, and reaches it only when it changes what the
// program holds; a name the program lacks costs no call at all.
TEST(ShaderProgramTest, UploadsThatChangeNothingReachNoGl) {
    const auto texture = loadGameProgram("texture.vert", "texture.frag");
    glUseProgram(texture->program);
    glcount::Counting counter;
    uploadColor(*texture, "mDiffuse", 1, 0.5f, 0.25f, 1);
    uploadColor(*texture, "mDiffuse", 1, 0.5f, 0.25f, 1);
    EXPECT_EQ(counter.calls("glUniform4f"), 1);
    uploadColor(*texture, "mDiffuse", 2, 0.5f, 0.25f, 1);
    EXPECT_EQ(counter.calls("glUniform4f"), 2);
    uploadColor(*texture, "mAmbient", 2, 0.5f, 0.25f, 1);  // another uniform, the same value
    EXPECT_EQ(counter.calls("glUniform4f"), 3);
    uploadInt(*texture, "colorTexture", 3);
    uploadInt(*texture, "colorTexture", 3);
    uploadInt(*texture, "noSuchUniform", 3);
    EXPECT_EQ(counter.calls("glUniform1i"), 1);
    EXPECT_EQ(counter.counts().queries, 0);
    EXPECT_EQ(texture->attributeLocation("uv"), 2);
    EXPECT_EQ(counter.counts().queries, 0) << "attribute locations come from the table too";

    float colour[4] = {};
    glGetUniformfv(texture->program, texture->uniformLocation("mDiffuse"), colour);
    EXPECT_EQ(colour[0], 2);
    glUseProgram(0);
}

TEST(ShaderProgramTest, UploadedValuesReachTheProgramUnchanged) {
    const auto animation = loadGameProgram("animation.vert", "animation.frag");
    glUseProgram(animation->program);

    Mat4 model;
    // The values 1 to 16 are exact in a float, so they can be compared with ==. A transposed
    // upload would show at once: element 1 would read 5 instead of 2.
    for (int i = 0; i < 16; ++i) model.m[i] = static_cast<float>(i + 1);  // not symmetric
    uploadMatrix(*animation, "modelMatrix", model);
    float readBack[16] = {};
    glGetUniformfv(animation->program, glGetUniformLocation(animation->program, "modelMatrix"), readBack);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(readBack[i], model.m[i]) << "element " << i;

    std::vector<Mat4> palette(60);
    // Column 3, row 0 is element 3 * 4 + 0 = 12 of the matrix read back. Looking at index 59 shows
    // that all 60 matrices were sent, not just the first.
    palette[59].at(3, 0) = 42;  // the last bone moves along x
    uploadMatrices(*animation, "boneMatrices", palette.data(), 60);
    glGetUniformfv(animation->program, glGetUniformLocation(animation->program, "boneMatrices[59]"), readBack);
    EXPECT_EQ(readBack[12], 42);

    // A component above 1 must arrive unclamped, because the red tint goes past 1: a red of 0.5 at
    // fall speed 200 becomes 0.5 * 4 = 2.
    uploadColor(*animation, "mDiffuse", 2, 0.5f, 0.25f, 1);
    float colour[4] = {};
    glGetUniformfv(animation->program, glGetUniformLocation(animation->program, "mDiffuse"), colour);
    EXPECT_EQ(colour[0], 2);
    EXPECT_EQ(colour[2], 0.25f);

    uploadInt(*animation, "colorTexture", 11);
    GLint unit = 0;
    glGetUniformiv(animation->program, glGetUniformLocation(animation->program, "colorTexture"), &unit);
    EXPECT_EQ(unit, 11);

    uploadFloat(*animation, "noSuchUniform", 1);  // location -1: ignored, no error
    // GL keeps an error flag until it is read, so this one check also covers the uploads above.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glUseProgram(0);
}

// The GL names are copied out because the object is gone once the inner scope ends. GL keeps a
// deleted shader alive while it is attached to a program, and a deleted program while it is in
// use, so all three names are dead only if nothing still holds them.
TEST(ShaderProgramTest, DestructionReleasesProgramAndBothShaders) {
    GLuint program, vertex, fragment;
    {
        const auto texture = loadGameProgram("texture.vert", "texture.frag");
        program = texture->program;
        vertex = texture->vertexShader;
        fragment = texture->fragmentShader;
        ASSERT_TRUE(glIsProgram(program) && glIsShader(vertex) && glIsShader(fragment));
    }
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_FALSE(glIsShader(vertex));
    EXPECT_FALSE(glIsShader(fragment));
}

// The messages go to standard output; death tests match standard error, so
// the statements route one onto the other first.
#define ON_STDERR(statement) \
    do {                     \
        dup2(2, 1);          \
        statement;           \
    } while (0)

TEST(ShaderProgramDeathTest, StartUpFailuresEndTheProcessWithTheirMessage) {
    ScratchDirectory dir;
    const std::string good = dir.write("good.vert", kPassVertex).string();
    const std::string goodFragment = dir.write("good.frag", kPassFragment).string();
    const std::string missing = (dir.path() / "missing.vert").string();
    const std::string broken =
        dir.write("broken.frag", "#version 330\nout vec4 fragColor;\nvoid main() { fragColor = vec4(1.0) }\n")
            .string();
    // Compiles alone, but a program needs a main function to link.
    const std::string noMain =
        dir.write("nomain.vert", "#version 330\nin vec3 position;\nvec4 f() { return vec4(position, 1.0); }\n")
            .string();

    // The game's message first, then the file (only its name is known: a
    // death test runs in a fresh process with its own scratch folder).
    EXPECT_EXIT(ON_STDERR(ShaderProgram(missing, goodFragment)), ::testing::ExitedWithCode(255),
                "^failed to open shader file\n[^\n]*/missing.vert: the file does not exist\n$");
    EXPECT_EXIT(ON_STDERR(ShaderProgram(good, missing)), ::testing::ExitedWithCode(255),
                "^failed to open shader file\n[^\n]*/missing.vert: the file does not exist\n$");
    EXPECT_EXIT(ON_STDERR(ShaderProgram(good, "/dev/zero")), ::testing::ExitedWithCode(255),
                "^failed to open shader file\n/dev/zero: the path is not a regular file\n$");
    // A shared part is a file of the program like its own.
    const std::string partless =
        dir.write("partless.frag", "#version 330\n#include \"parts/gone.glsl\"\nout vec4 fragColor;\n"
                                   "void main() { fragColor = vec4(1.0); }\n")
            .string();
    EXPECT_EXIT(ON_STDERR(ShaderProgram(good, partless)), ::testing::ExitedWithCode(255),
                "^failed to open shader file\n[^\n]*/parts/gone.glsl: the file does not exist\n$");
    EXPECT_EXIT(ON_STDERR(ShaderProgram(good, broken)), ::testing::ExitedWithCode(255),
                "^failed to compile shader\n[^\n]*/broken.frag: the driver's log follows\n.*error.*\n$");
    EXPECT_EXIT(ON_STDERR(ShaderProgram(noMain, goodFragment)), ::testing::ExitedWithCode(255),
                "^failed to link shader program\n[^\n]*/nomain.vert and [^\n]*/good.frag: the driver's log "
                "follows\n.*main.*\n$");
}

// Makes no context current, through the GLX library the windowing layer
// loaded (its headers clash with the test framework's names).
void releaseCurrentContext() {
    // RTLD_NOLOAD returns a handle only if the library is already in the process, so the functions
    // come from the copy that holds the current context.
    void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(gl, nullptr);
    using GetDisplay = void* (*)();
    using MakeCurrent = int (*)(void*, unsigned long, void*);
    auto getDisplay = reinterpret_cast<GetDisplay>(dlsym(gl, "glXGetCurrentDisplay"));
    auto makeCurrent = reinterpret_cast<MakeCurrent>(dlsym(gl, "glXMakeCurrent"));
    ASSERT_TRUE(getDisplay && makeCurrent);
    // Drawable 0 with a null context releases the current one. The display has to be asked for
    // first, since GLX reports it only while a context is current.
    makeCurrent(getDisplay(), 0, nullptr);
}

// The context is released inside the exit statement, hence only in the child, and later tests keep
// theirs. Both shader files are valid, which leaves the missing context as the only reason to
// fail.
TEST(ShaderProgramDeathTest, NoProgramObjectWithoutAContext) {
    ScratchDirectory dir;
    const std::string vertex = dir.write("a.vert", kPassVertex).string();
    const std::string fragment = dir.write("a.frag", kPassFragment).string();
    // Without a current context glCreateProgram hands out 0.
    EXPECT_EXIT(ON_STDERR(releaseCurrentContext();
                          ShaderProgram(vertex, fragment)),
                ::testing::ExitedWithCode(255), "^could not retrieve progra handle!\n$");
}

}  // namespace
}  // namespace quorvel::render
