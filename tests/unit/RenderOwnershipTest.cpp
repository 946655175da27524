// The renderer's single owners hold, read from the sources as text: GL's
// fixed-function state is changed only by render/GlState.cpp, textures and
// samplers are bound only through render/TextureUnits.cpp, and nothing
// draws in immediate mode or with fixed-function light. And the shaders
// are put together from shared parts, not copied: no two files under
// Shader/ have ten code lines in a row in common.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/Fixtures.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

struct Call {
    std::string file;  // below src/
    int line;
    std::string text;
};

// Lines of the game's sources that call one of the entry points.
std::vector<Call> callsOf(const std::vector<std::string>& entryPoints) {
    std::string alternatives;
    for (const std::string& name : entryPoints) alternatives += (alternatives.empty() ? "" : "|") + name;
    const std::regex call("\\b(" + alternatives + ")\\s*\\(");
    const fs::path src = testing::sourceDirectory() / "src";
    std::vector<Call> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (std::regex_search(line.substr(0, line.find("//")), call))
                found.push_back({fs::relative(entry.path(), src).string(), number, line});
    }
    return found;
}

TEST(RenderOwnershipTest, GlStateAndTextureBindingsHaveOneOwnerEach) {
    const struct {
        const char* owner;  // the one file allowed, or none
        std::vector<std::string> entryPoints;
    } cases[] = {
        {"render/GlState.cpp",
         {"glEnable", "glDisable", "glBlendFunc", "glBlendFuncSeparate", "glBlendColor", "glBlendEquation",
          "glDepthMask", "glDepthFunc", "glCullFace", "glFrontFace", "glPolygonMode", "glScissor", "glColorMask",
          "glClearColor"}},
        {"render/TextureUnits.cpp", {"glActiveTexture", "glBindTexture", "glBindSampler"}},
        {nullptr, {"glPushAttrib", "glPopAttrib", "glBegin", "glEnd", "glLightfv", "glLightf", "glMaterialfv",
                   "glColor3f", "glColor4f", "glVertex2d", "glIsEnabled"}},
    };
    for (const auto& c : cases)
        for (const Call& call : callsOf(c.entryPoints))
            if (!c.owner || call.file != c.owner)
                ADD_FAILURE() << call.file << ":" << call.line << " calls GL behind "
                              << (c.owner ? c.owner : "no owner: the game has none of these") << ": " << call.text;
}

// Non-blank lines without their // comments.
std::vector<std::string> codeLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find("//"));
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        lines.push_back(line.substr(first, line.find_last_not_of(" \t\r") - first + 1));
    }
    return lines;
}

TEST(RenderOwnershipTest, NoTwoShaderFilesShareTenCodeLines) {
    constexpr size_t kRun = 10;
    std::vector<std::pair<std::string, std::vector<std::string>>> files;
    const fs::path shaders = testing::sourceDirectory() / "Shader";
    for (const auto& entry : fs::recursive_directory_iterator(shaders))
        if (entry.is_regular_file()) files.emplace_back(fs::relative(entry.path(), shaders).string(), codeLines(entry.path()));
    ASSERT_GT(files.size(), 10u) << "the game's shaders are there";
    for (size_t a = 0; a < files.size(); ++a) {
        std::set<std::vector<std::string>> runs;
        const std::vector<std::string>& lines = files[a].second;
        for (size_t i = 0; i + kRun <= lines.size(); ++i) runs.emplace(lines.begin() + i, lines.begin() + i + kRun);
        for (size_t b = a + 1; b < files.size(); ++b) {
            const std::vector<std::string>& other = files[b].second;
            for (size_t i = 0; i + kRun <= other.size(); ++i)
                if (runs.count({other.begin() + i, other.begin() + i + kRun})) {
                    ADD_FAILURE() << files[a].first << " and " << files[b].first << " share ten code lines from \""
                                  << other[i] << "\": make them one shared part";
                    break;
                }
        }
    }
}

}  // namespace
}  // namespace quorvel
