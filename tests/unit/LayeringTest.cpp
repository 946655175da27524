// The include graph keeps its layers, read from the sources as text: the
// subsystems below the application never reach up into app/, a subsystem
// includes only the ones below it, and inside app/ the folders form one
// order with no include going back up. A stray include is how update code
// starts poking globals again. And a class lives in the folder of its
// namespace.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/Fixtures.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

struct Include {
    std::string file;    // relative to src/
    std::string target;  // as written
};

// Every `#include "..."` of the sources under src/<folder>, with the file.
std::vector<Include> includesUnder(const std::string& folder) {
    std::vector<Include> found;
    const fs::path src = testing::sourceDirectory() / "src";
    for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        const std::string directive = "#include \"";
        while (std::getline(in, line)) {
            if (line.rfind(directive, 0) != 0) continue;
            const auto end = line.find('"', directive.size());
            found.push_back({fs::relative(entry.path(), src).string(), line.substr(directive.size(), end - directive.size())});
        }
    }
    return found;
}

// The folder an include lands in: "render" for "render/Math.h", "app/draw"
// for "app/draw/Passes.h".
std::string folderOf(const std::string& target) {
    const auto slash = target.find('/');
    if (slash == std::string::npos) return "";
    if (target.rfind("app/", 0) == 0) return target.substr(0, target.find('/', 4));
    return target.substr(0, slash);
}

// Top to bottom: each may include itself and what stands after it.
const std::vector<std::string> kAppOrder = {"app/start", "app/demo",  "app/frame", "app/options", "app/world",
                                            "app/draw",  "app/input", "app/data",  "app/state"};
const std::vector<std::string> kSubsystemOrder = {"scene", "physics", "effects", "animation", "render", "platform"};

std::size_t rank(const std::vector<std::string>& order, const std::string& folder) {
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), folder) - order.begin());
}

TEST(LayeringTest, TheSubsystemsBelowTheApplicationIncludeOnlyWhatIsBelowThem) {
    for (const std::string& folder : kSubsystemOrder) {
        const auto includes = includesUnder(folder);
        EXPECT_FALSE(includes.empty()) << folder << " has no sources to check";
        for (const Include& include : includes) {
            const std::string to = folderOf(include.target);
            if (to.empty() || to == folder) continue;
            EXPECT_NE(to.rfind("app", 0), 0u) << include.file << " includes " << include.target;
            if (to == "platform") continue;  // the edge to the machine, open to all of them
            EXPECT_GT(rank(kSubsystemOrder, to), rank(kSubsystemOrder, folder))
                << include.file << " includes " << include.target << ", above it";
        }
    }
}

TEST(LayeringTest, TheApplicationsFoldersIncludeNothingAboveThem) {
    for (const std::string& folder : kAppOrder) {
        const auto includes = includesUnder(folder);
        EXPECT_FALSE(includes.empty()) << folder << " has no sources to check";
        for (const Include& include : includes) {
            const std::string to = folderOf(include.target);
            if (to.rfind("app/", 0) != 0) continue;
            ASSERT_LT(rank(kAppOrder, to), kAppOrder.size()) << include.file << " includes an unknown folder " << to;
            EXPECT_GE(rank(kAppOrder, to), rank(kAppOrder, folder))
                << include.file << " includes " << include.target << ", above it";
        }
    }
}

// A namespace block that defines something (anything but declarations of
// classes defined elsewhere) names the folder it is in: quorvel::app for
// app/, quorvel::<folder> for the others.
TEST(LayeringTest, EachFileDefinesItsThingsInTheNamespaceOfItsFolder) {
    const fs::path src = testing::sourceDirectory() / "src";
    const std::regex opening(R"(^namespace quorvel::(\w+) \{)");
    const std::regex forward(R"(^(class|struct) \w+;\s*$)");
    int blocks = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), src).string();
        const std::string folder = relative.substr(0, relative.find('/'));
        std::ifstream in(entry.path());
        std::string line, open;
        bool defines = false;
        std::smatch match;
        while (std::getline(in, line)) {
            if (open.empty()) {
                if (std::regex_search(line, match, opening)) open = match[1], defines = false;
                continue;
            }
            if (line.rfind("}", 0) == 0) {  // a namespace's closing brace stands in the first column
                EXPECT_TRUE(!defines || open == folder) << relative << " defines things in quorvel::" << open;
                blocks += defines ? 1 : 0;
                open.clear();
                continue;
            }
            const bool blank = line.find_first_not_of(" \t") == std::string::npos;
            const bool comment = !blank && line.substr(line.find_first_not_of(" \t"), 2) == "//";
            if (!blank && !comment && !std::regex_match(line, forward)) defines = true;
        }
    }
    EXPECT_GT(blocks, 200) << "the namespaces were not read";
}

}  // namespace
}  // namespace quorvel
