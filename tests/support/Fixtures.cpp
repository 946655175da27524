/*
 * Gives tests a uniquely named scratch folder and a temporary working directory, both undone by
 * their destructors, along with whole-file reading in binary mode and the source path fixed at
 * build time.
 */
#include "support/Fixtures.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quorvel::testing {

ScratchDirectory::ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
    // mkdtemp creates the folder and replaces the six X's in place, so it needs the string's own
    // writable buffer.
    char* made = mkdtemp(pattern.data());
    path_ = made ? made : pattern;
}

ScratchDirectory::~ScratchDirectory() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchDirectory::write(const std::string& relative, const std::string& content) const {
    const std::filesystem::path target = path_ / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << content;
    return target;
}

WorkingDirectoryScope::WorkingDirectoryScope(const std::filesystem::path& directory)
    : previous_(std::filesystem::current_path()) {
    // The working directory belongs to the whole process, so nested scopes must end in reverse
    // order.
    std::filesystem::current_path(directory);
}

WorkingDirectoryScope::~WorkingDirectoryScope() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

std::filesystem::path sourceDirectory() { return QUORVEL_SOURCE_DIR; }

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace quorvel::testing
