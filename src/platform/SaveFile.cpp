/*
 * Saves files so that a reader finds either the old contents or the new, and never a half-written
 * mix. The new contents go to a temporary file, are flushed to disk and only then renamed over the
 * old name. The other functions make the folder a save needs and move a file out of the way under
 * a dated name. Failures come back as text built from errno, so errno is taken before any cleanup
 * call can change it.
 */
#include "platform/SaveFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel::platform {

namespace {

std::string reason(const std::filesystem::path& path, const char* what, int error) {
    return "cannot " + std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

bool writeAll(int fd, const std::string& contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        // A write may take fewer bytes than asked for, so the loop goes on from where the last one
        // stopped.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Flushes a folder's entries, so a rename inside it survives a power cut.
bool syncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

SaveResult saveFileAtomically(const std::filesystem::path& path, const std::string& contents) {
    SaveResult result;
    const std::filesystem::path folder = path.parent_path();
    // A unique temporary name in the same folder, so the rename is atomic and
    // two games saving at once never write into each other's temporary file.
    std::string pattern = (path.string() + ".tmp-XXXXXX");
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        result.error = reason(path, "write", errno);
        return result;
    }
    const std::filesystem::path temporary = pattern;
    // Only for failures while fd is open, as it closes it. The later steps clean up by hand, since
    // closing twice could hit a descriptor another thread has just been given.
    auto fail = [&](const char* what) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        result.error = reason(path, what, error);
        return result;
    };
    ::fchmod(fd, 0644);
    if (!writeAll(fd, contents)) return fail("write");
    // Must come before the rename: otherwise a power cut could leave the final name on a file
    // whose data never reached the disk.
    if (::fsync(fd) != 0) return fail("flush");
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        result.error = reason(path, "write", error);
        return result;
    }
    // Replaces the name itself, so when path is a symbolic link the link gives way to the new file
    // and its target stays unchanged.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        result.error = reason(path, "replace", error);
        return result;
    }
    syncFolder(folder);
    result.saved = true;
    return result;
}

// Returns an empty string on success, otherwise the message.
std::string makeFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return "no folder";
    std::filesystem::path built;
    // Makes each level in turn: for /a/b it tries /, /a and /a/b, and a level that exists already
    // is passed over.
    for (const auto& part : folder) {
        built /= part;
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) return reason(built, "make folder", errno);
    }
    struct stat info{};
    // EEXIST also comes when a plain file has the name, so the end result is checked to be a
    // folder.
    if (::stat(folder.c_str(), &info) != 0) return reason(folder, "make folder", errno);
    if (!S_ISDIR(info.st_mode)) return "cannot make folder " + folder.string() + ": a file is in the way";
    return {};
}

// In UTC, so the name does not depend on the time zone: a time of 0 gives
// ".damaged-19700101T000000Z".
std::filesystem::path damagedName(const std::filesystem::path& path, std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return path.string() + ".damaged-" + stamp;
}

std::filesystem::path moveAside(const std::filesystem::path& path, std::time_t when, std::string& error) {
    const std::filesystem::path base = damagedName(path, when);
    std::filesystem::path target = base;
    for (int n = 2; n < 1000; ++n) {
        struct stat info{};
        // lstat does not follow links, so a dangling link counts as a taken name. A second file
        // moved within the same second gets "-2", the next "-3".
        if (::lstat(target.c_str(), &info) != 0 && errno == ENOENT) break;
        target = base.string() + "-" + std::to_string(n);
    }
    // On failure the file stays where it was, and the empty path returned tells the caller to look
    // at error.
    if (::rename(path.c_str(), target.c_str()) != 0) {
        error = reason(path, "move aside", errno);
        return {};
    }
    syncFolder(path.parent_path());
    return target;
}

}  // namespace quorvel::platform
