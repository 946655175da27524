// The one way the game reads a player's file (settings, records, the best
// jump, a recording given to --replay).
//
// A path a player controls may name anything: a FIFO that no one writes (a
// plain open would wait for a writer for ever), a device that never ends, a
// folder, a file of gigabytes. The file is therefore opened without
// blocking, looked at with fstat on the open descriptor (so what is checked
// is what is read), and refused unless it is a regular file; a file larger
// than the caller's limit is refused before a byte is read. Nothing here
// throws: a read error is an error like the others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <streambuf>
#include <string>

namespace quorvel::platform {

// What tells one version of a file from another: a save replaces the file
// (a new inode), an editor may also rewrite it in place (a new size or time).
struct FileIdentity {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size && modifiedNs == other.modifiedNs;
    }
};

// The identity of what path names now; nothing when it cannot be looked at.
std::optional<FileIdentity> identityOf(const std::filesystem::path& path);

// An open regular file, read as a stream buffer (for the line readers that
// take a std::istream). Owns its descriptor.
class RegularFile final : public std::streambuf {
public:
    RegularFile() = default;
    ~RegularFile() override;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // False, with the reason ("a FIFO, not a regular file", the system's
    // "No such file or directory"), when the path cannot be opened or is not
    // a regular file; missing says whether it is not there.
    bool open(const std::filesystem::path& path, std::string& reason, bool& missing);
    std::uint64_t size() const { return identity_.size; }
    const FileIdentity& identity() const { return identity_; }
    // The error of a read that failed since open (0: none); the stream then
    // ended early.
    int readError() const { return readError_; }

protected:
    int_type underflow() override;

private:
    int fd_ = -1;  // owned
    FileIdentity identity_;
    int readError_ = 0;
    char buffer_[65536];
};

// "cannot read PATH: reason".
std::string cannotRead(const std::filesystem::path& path, const std::string& reason);

// Reads a whole regular file into text. False (and error set) when it cannot
// be opened, is not a regular file, is larger than limitBytes or cannot be
// read; a missing file gives false with missing set. identity (when given)
// gets the identity of the file that was read.
bool readWholeFile(const std::filesystem::path& path, std::string& text, bool& missing, std::string& error,
                   std::size_t limitBytes = 16u << 20, FileIdentity* identity = nullptr);

}  // namespace quorvel::platform
