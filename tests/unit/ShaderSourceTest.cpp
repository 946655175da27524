// A shader stage put together from its file: the shared parts it includes,
// each once, in place; the constants C++ hands over as #define lines right
// after #version; line directives that keep the driver's messages on the
// right line of the right file; and every file a stage cannot use named
// with the reason.
#include <gtest/gtest.h>

#include <string>

#include "render/ShaderSource.h"
#include "support/Fixtures.h"

namespace quorvel::render {
namespace {

using testing::ScratchDirectory;

// Writes small shader files into a scratch folder, hands the stage's path to assembleShaderSource
// and compares what comes back. On success the reason is empty, text holds the joined source, and
// a path's position in files is the file number its #line directives use, with the stage at 0. On
// failure text is empty, and failedPath and reason tell which file stopped the work and why.
const ShaderConstants kConstants{{"kMaxBones", 60}, {"kRingSlots", 16384}};

TEST(ShaderSourceTest, PartsGoInOnceInPlaceAndTheConstantsFollowTheVersion) {
    ScratchDirectory dir;
    dir.write("parts/view.glsl", "#version 330\nuniform mat4 viewMatrix;\n");
    // The include names view.glsl without a folder, yet it must resolve to parts/view.glsl: a path
    // is taken from the folder of the file that includes it, not from the stage's.
    dir.write("parts/light.glsl", "#include \"view.glsl\"\nvec3 light() { return vec3(1.0); }\n");
    // The second include has spaces around it and names a part that light.glsl has already brought
    // in, so one stage covers both the loose spacing and the repeat.
    const auto stage = dir.write("stage.vert",
                                 "// the stage\n#version 330\n#include \"parts/light.glsl\"\n"
                                 "  #include \"parts/view.glsl\"  \nvoid main() {}\n");
    const ShaderSource source = assembleShaderSource(stage.string(), kConstants);
    ASSERT_TRUE(source.reason.empty()) << source.reason;
    EXPECT_EQ(source.text,
              "// the stage\n"
              "#version 330\n"
              "#define kMaxBones 60\n"
              "#define kRingSlots 16384\n"
              "#line 3 0\n"
              "#line 1 1\n"      // parts/light.glsl
              "#line 1 2\n"      // parts/view.glsl, through light.glsl
              "\n"               // its own #version, left out
              "uniform mat4 viewMatrix;\n"
              "#line 2 1\n"
              "vec3 light() { return vec3(1.0); }\n"
              "#line 4 0\n"
              "#line 5 0\n"      // view.glsl again: already in
              "void main() {}\n");
    ASSERT_EQ(source.files.size(), 3u);
    EXPECT_EQ(source.files[1], (dir.path() / "parts/light.glsl").string());
}

TEST(ShaderSourceTest, AFileWithoutVersionGetsTheConstantsFirst) {
    ScratchDirectory dir;
    const auto stage = dir.write("bare.frag", "void main() {}\n");
    EXPECT_EQ(assembleShaderSource(stage.string(), {{"kOne", 1}}).text, "#define kOne 1\n#line 1 0\nvoid main() {}\n");
    // With no constants the #line directive is still written, so the text differs from the file
    // even here.
    EXPECT_EQ(assembleShaderSource(stage.string(), {}).text, "#line 1 0\nvoid main() {}\n");
}

TEST(ShaderSourceTest, PartsThatIncludeEachOtherGoInOnceEach) {
    ScratchDirectory dir;
    dir.write("a.glsl", "#include \"b.glsl\"\nint a;\n");
    dir.write("b.glsl", "#include \"a.glsl\"\nint b;\n");
    const auto stage = dir.write("stage.frag", "#version 330\n#include \"a.glsl\"\n");
    const ShaderSource source = assembleShaderSource(stage.string(), {});
    ASSERT_TRUE(source.reason.empty()) << source.reason;
    EXPECT_EQ(source.files.size(), 3u);
    EXPECT_NE(source.text.find("int b;\n#line 2 1\nint a;"), std::string::npos) << source.text;
}

TEST(ShaderSourceTest, AFileTheStageCannotUseIsNamedWithTheReason) {
    ScratchDirectory dir;
    // One byte over the limit of 1048576, so the edge itself is tested.
    dir.write("huge.glsl", std::string((1u << 20) + 1, ' '));
    // The stage includes deep0, so deep0 to deep7 are the eight levels allowed and deep8 is the
    // ninth, where the failure is expected. The chain does end at deep10, which leaves depth as
    // the one reason to refuse it.
    for (int i = 0; i < 10; ++i) dir.write("deep" + std::to_string(i) + ".glsl", "#include \"deep" + std::to_string(i + 1) + ".glsl\"\n");
    dir.write("deep10.glsl", "int deepest;\n");
    std::filesystem::create_directory(dir.path() / "folder.glsl");
    const struct {
        const char* what;
        std::string stage;
        std::string failed;  // below the scratch folder
        const char* reason;
    } cases[] = {
        {"the stage itself", "#missing", "missing.vert", "the file does not exist"},
        {"a missing part", "#include \"parts/none.glsl\"\n", "parts/none.glsl", "the file does not exist"},
        {"a folder", "#include \"folder.glsl\"\n", "folder.glsl", "the path is not a regular file"},
        {"a part over the budget", "#include \"huge.glsl\"\n", "huge.glsl", "the file is larger than 1048576 bytes"},
        {"parts nested too deep", "#include \"deep0.glsl\"\n", "deep8.glsl", "included deeper than 8 files"},
    };
    for (const auto& c : cases) {
        // "#missing" is a marker for this loop, not shader text: no stage is written, and the path
        // handed over names a file that was never created.
        const std::filesystem::path stage =
            c.stage == "#missing" ? dir.path() / "missing.vert" : dir.write("stage.vert", "#version 330\n" + c.stage);
        const ShaderSource source = assembleShaderSource(stage.string(), kConstants);
        EXPECT_TRUE(source.text.empty()) << c.what;
        EXPECT_EQ(source.failedPath, (dir.path() / c.failed).string()) << c.what;
        EXPECT_EQ(source.reason, c.reason) << c.what;
    }
}

}  // namespace
}  // namespace quorvel::render
