// Small helpers for tests that need files on disk: a scratch directory that
// disappears afterwards, and a scope that runs in another working directory
// (the game reads its assets relative to it).
#pragma once

#include <filesystem>
#include <string>

namespace quorvel::testing {

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file below the directory, creating folders on the way.
    std::filesystem::path write(const std::string& relative, const std::string& content) const;

private:
    std::filesystem::path path_;
};

class WorkingDirectoryScope {
public:
    explicit WorkingDirectoryScope(const std::filesystem::path& directory);
    ~WorkingDirectoryScope();

private:
    std::filesystem::path previous_;
};

// The checkout the tests were built from (the game's asset root).
std::filesystem::path sourceDirectory();

std::string readFile(const std::filesystem::path& path);

}  // namespace quorvel::testing
