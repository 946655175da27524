// The include graph keeps its layers: the subsystems below the application
// never reach up into app/ or read the shared game record, and the record
// itself depends on nothing of the application. A stray include here is how
// update code starts poking globals again, so the sources are read as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Fixtures.h"

namespace quorvel {
namespace {

// Every `#include "..."` target of the sources in src/<folder>, with the file.
std::vector<std::pair<std::string, std::string>> includesOf(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& entry : std::filesystem::directory_iterator(testing::sourceDirectory() / "src" / folder)) {
        std::ifstream in(entry.path());
        std::string line;
        const std::string directive = "#include \"";
        while (std::getline(in, line)) {
            if (line.rfind(directive, 0) != 0) continue;
            const auto end = line.find('"', directive.size());
            found.emplace_back(entry.path().filename().string(), line.substr(directive.size(), end - directive.size()));
        }
    }
    return found;
}

TEST(LayeringTest, LowerLayersIncludeNeitherTheApplicationNorTheGameRecord) {
    struct Case {
        const char* folder;
        std::vector<std::string> forbidden;  // include prefixes
    };
    const Case cases[] = {
        {"render", {"app/", "state/"}},    {"scene", {"app/", "state/"}},
        {"physics", {"app/", "state/"}},   {"effects", {"app/", "state/"}},
        {"animation", {"app/", "state/"}}, {"state", {"app/"}},
    };
    for (const Case& c : cases) {
        const auto includes = includesOf(c.folder);
        EXPECT_FALSE(includes.empty()) << c.folder << " has no sources to check";
        for (const auto& [file, target] : includes)
            for (const std::string& prefix : c.forbidden)
                EXPECT_NE(target.rfind(prefix, 0), 0u) << c.folder << "/" << file << " includes " << target;
    }
}

}  // namespace
}  // namespace quorvel
