// Model files a player could drop into the game's folders: what the text
// check refuses before the importer runs, what the scene check refuses
// after it, and that every model the game ships passes both.
#include <gtest/gtest.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "render/ModelCatalog.h"
#include "render/ModelChecks.h"
#include "support/Fixtures.h"

namespace quorvel::render {
namespace {

// Feeds hand-written COLLADA texts, file paths and hand-built Assimp scenes to three check
// functions, each of which returns a reason for refusal or an empty string on acceptance. The
// tables pair each input with a fragment of the expected reason, so the full wording may change as
// long as the fragment stays. The last test chains the checks in their working order: file check,
// import, then scene check on the imported result. This constant is the opening that the COLLADA
// samples share, and its root element is left for each sample to close.
const std::string kHead =
    R"(<?xml version="1.0"?><COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">)";

// Writes all the openings before all the closings, so depth 2 gives <node><node></node></node>. An
// empty close leaves the elements open, and a self-closing open yields siblings instead of
// nesting.
std::string nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Limits are tested on both sides: 256 nested nodes pass and 257 fail, 4194304 declared values
// pass and 4194305 fail. The id 'a>b' holds a > inside quotes, which must not be taken for the end
// of the tag. Tags inside comments and CDATA must not count towards the depth. A text cut off
// inside a tag passes this check.
TEST(ModelTextProblem, RefusesWhatTheImporterCannotSurviveAndLetsTheRestThrough) {
    // In the stray-byte case the literal is split after \xA7 because a hex escape takes every hex
    // digit that follows, so the 9 would otherwise become part of it.
    const struct {
        const char* what;
        std::string text;
        const char* problem;  // a piece of the reason; "" when let through
    } cases[] = {
        {"a plain document", kHead + "<library_geometries/></COLLADA>", ""},
        {"a byte order mark and blank lines", "\xEF\xBB\xBF\n\n" + kHead + "</COLLADA>", ""},
        {"nodes 256 deep", kHead + nested("<node>", "</node>", 256) + "</COLLADA>", ""},
        {"nodes 257 deep", kHead + nested("<node>", "</node>", 257) + "</COLLADA>", "nodes nest deeper than 256"},
        {"nodes 10000 deep", kHead + nested("<node id='a>b'>", "</node>", 10000) + "</COLLADA>", "deeper than 256"},
        {"nodes 10000 deep, never closed", kHead + nested("<node>", "", 10000), "deeper than 256"},
        {"self-closing nodes side by side", kHead + nested("<node/>", "", 10000) + "</COLLADA>", ""},
        {"other elements 1000 deep", kHead + nested("<extra>", "</extra>", 1000) + "</COLLADA>",
         "elements nest deeper than 320"},
        {"nesting hidden in a comment", kHead + "<!--" + nested("<node>", "", 1000) + "--></COLLADA>", ""},
        {"nesting hidden in CDATA", kHead + "<![CDATA[" + nested("<node>", "", 1000) + "]]></COLLADA>", ""},
        {"an array within the budget", kHead + R"(<float_array count="4194304"/></COLLADA>)", ""},
        {"an array over the budget", kHead + R"(<float_array id="x" count = '4194305'/></COLLADA>)",
         "declares 4194305 values"},
        {"a count with a hundred digits", kHead + "<accessor count=\"" + std::string(100, '9') + "\"/></COLLADA>",
         "more than the budget"},
        {"a DOCTYPE", "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaa\">]>" + kHead + "</COLLADA>",
         "DOCTYPE"},
        {"an index list of numbers", kHead + "<p>0 1 2\n 3 -1</p><vcount>3 3</vcount></COLLADA>", ""},
        {"a stray byte in an index list", kHead + "<p>0 1 5\xA7" "9 2</p></COLLADA>", "number list of a <p>"},
        {"a letter in a vertex count", kHead + "<vcount>3 x</vcount></COLLADA>", "number list of a <vcount>"},
        {"floats in their usual forms", kHead + "<float_array count=\"4\">1.5 -2e-3 +4E2 .5</float_array></COLLADA>", ""},
        {"a word among the floats", kHead + "<float_array count=\"2\">1.0 oops</float_array></COLLADA>",
         "number list of a <float_array>"},
        {"a stride that is not a number", kHead + "<accessor count=\"3\" stride=\"3x\"/></COLLADA>",
         "stride is not a whole number"},
        {"not XML", "v 0 0 0\nv 1 0 0\nf 1 2 3\n", "not a COLLADA document"},
        {"XML but not COLLADA", "<?xml version=\"1.0\"?><svg></svg>", "not a COLLADA document"},
        {"empty", "", "not a COLLADA document"},
        {"cut short inside a tag", kHead + "<node id=\"a", ""},
    };
    for (const auto& c : cases) {
        const std::string problem = modelTextProblem(c.text.data(), c.text.size());
        // Accepted cases need an equality test of their own, because searching for an empty
        // fragment succeeds in any string and would hide an unwanted refusal.
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "") << c.what;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
    }
    // Only the file budget is lowered and the other limits keep their defaults. The 200 spaces
    // alone exceed the 100 bytes, so the refusal can be tested without a huge text.
    ModelLimits small;
    small.fileBudgetBytes = 100;
    const std::string big = kHead + std::string(200, ' ') + "</COLLADA>";
    EXPECT_NE(modelTextProblem(big.data(), big.size(), small).find("larger than 100 bytes"), std::string::npos);
}

TEST(ModelFileProblem, PathsThatAreNotModelFilesSayWhy) {
    testing::ScratchDirectory dir;
    EXPECT_EQ(modelFileProblem((dir.path() / "none.dae").string()), "the file does not exist");
    EXPECT_EQ(modelFileProblem(dir.path().string()), "the path is not a regular file");
    // On Linux this is a character device that supplies zero bytes without end, so it has to be
    // refused by its file type and not by reading it to the end.
    EXPECT_EQ(modelFileProblem("/dev/zero"), "the path is not a regular file");
    EXPECT_EQ(modelFileProblem(dir.write("ok.dae", kHead + "</COLLADA>").string()), "");
}

// A scene of one triangle mesh built by hand; the scene frees what it holds.
struct HandMadeScene {
    // Everything is allocated with new or new[] because the Assimp destructors release it with the
    // matching delete. The counts must agree with the arrays, since those destructors use them to
    // walk the meshes and bones.
    HandMadeScene() {
        auto* mesh = new aiMesh();
        mesh->mNumVertices = 3;
        mesh->mVertices = new aiVector3D[3]{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->mNormals = new aiVector3D[3]{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        mesh->mNumFaces = 1;
        mesh->mFaces = new aiFace[1];
        mesh->mFaces[0].mNumIndices = 3;
        mesh->mFaces[0].mIndices = new unsigned[3]{0, 1, 2};
        scene.mNumMeshes = 1;
        scene.mMeshes = new aiMesh*[1]{mesh};
    }
    aiMesh& mesh() { return *scene.mMeshes[0]; }
    // Adds bones without names or weights, as only their number matters to these cases. Call it at
    // most once per scene, because it overwrites the bone array pointer without freeing an earlier
    // array.
    void giveBones(unsigned count) {
        mesh().mNumBones = count;
        mesh().mBones = new aiBone*[count];
        for (unsigned b = 0; b < count; ++b) mesh().mBones[b] = new aiBone();
    }
    aiScene scene;
};

TEST(ImportedSceneProblem, RefusesWhatTheGameCannotBuildFrom) {
    // These values reach the lambdas as arguments because a lambda with captures cannot convert to
    // the plain function pointer that the table stores.
    const float nan = std::nanf(""), inf = INFINITY;
    const struct {
        const char* what;
        void (*spoil)(HandMadeScene&, float, float);
        // Decides whether the bone limit applies: 61 bones are refused when this is true and
        // accepted when it is false.
        bool skinned;
        const char* problem;
    } cases[] = {
        {"a sound triangle", [](HandMadeScene&, float, float) {}, false, ""},
        {"a NaN position", [](HandMadeScene& s, float n, float) { s.mesh().mVertices[1].y = n; }, false,
         "position that is not a finite number"},
        {"an infinite position", [](HandMadeScene& s, float, float i) { s.mesh().mVertices[2].z = -i; }, false,
         "position that is not a finite number"},
        {"a NaN normal", [](HandMadeScene& s, float n, float) { s.mesh().mNormals[0].x = n; }, false,
         "normal that is not a finite number"},
        {"an index past the end", [](HandMadeScene& s, float, float) { s.mesh().mFaces[0].mIndices[2] = 3; }, false,
         "index past its 3 vertices"},
        {"60 bones, skinned", [](HandMadeScene& s, float, float) { s.giveBones(60); }, true, ""},
        {"61 bones, skinned", [](HandMadeScene& s, float, float) { s.giveBones(61); }, true,
         "61 bones, more than the 60"},
        {"61 bones on scenery", [](HandMadeScene& s, float, float) { s.giveBones(61); }, false, ""},
    };
    for (const auto& c : cases) {
        // Each case spoils a fresh scene, so damage from one case cannot cause the refusal
        // expected in another.
        HandMadeScene made;
        c.spoil(made, nan, inf);
        const std::string problem = importedSceneProblem(made.scene, c.skinned);
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "") << c.what;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
    }
}

TEST(ModelChecks, EveryShippedModelPassesBeforeAndAfterItsImport) {
    for (const ModelImportSettings& settings :
         {models::kSkyboxPart, models::kEarthLow, models::kEarthMedium, models::kEarthHigh, models::kAsteroid,
          models::kSatellit, models::kAstronaut}) {
        // The path is built from the source directory, so the test does not depend on the working
        // directory it is started in.
        const std::string path = (testing::sourceDirectory() / settings.path).string();
        EXPECT_EQ(modelFileProblem(path), "") << path;
        // The importer owns the scene it returns and frees it on destruction, so the scene check
        // has to run before this iteration ends.
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(path, settings.postProcessFlags);
        // Stops the test on a failed import, because the next check dereferences the pointer.
        ASSERT_NE(scene, nullptr) << path;
        // The keepScene setting is passed as the skinned flag, so the bone limit is applied to the
        // models that keep their scene.
        EXPECT_EQ(importedSceneProblem(*scene, settings.keepScene), "") << path;
    }
}

}  // namespace
}  // namespace quorvel::render
