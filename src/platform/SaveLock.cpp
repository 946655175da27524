#include "platform/SaveLock.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace quorvel::platform {

namespace {

// How often a save looks again while another holds the lock.
constexpr std::chrono::milliseconds kLookAgain(5);

// NAME.tmp-XXXXXX, the temporary files of the one save path.
bool isTemporaryName(const char* name) {
    const std::size_t length = std::strlen(name);
    constexpr std::size_t kTail = 11;  // ".tmp-" and six characters
    if (length <= kTail || std::strncmp(name + length - kTail, ".tmp-", 5) != 0) return false;
    for (const char* c = name + length - 6; *c; ++c)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9'))) return false;
    return true;
}

void removeLeftTemporaries(const std::filesystem::path& folder) {
    DIR* entries = ::opendir(folder.c_str());
    if (!entries) return;
    while (const dirent* entry = ::readdir(entries)) {
        if (!isTemporaryName(entry->d_name)) continue;
        const std::filesystem::path path = folder / entry->d_name;
        struct stat info{};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
    }
    ::closedir(entries);
}

// Whether fd is still the file the name points to (the holder before us
// removes it as it lets go).
bool stillNamed(int fd, const std::filesystem::path& file) {
    struct stat locked{}, named{};
    return ::fstat(fd, &locked) == 0 && ::stat(file.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
           locked.st_ino == named.st_ino;
}

}  // namespace

SaveLock::SaveLock(const std::filesystem::path& folder, std::chrono::milliseconds patience)
    : file_(folder / kSaveLockName) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    auto fail = [&](const std::string& reason) { error_ = "cannot lock " + folder.string() + ": " + reason; };
    int fd = -1;
    for (;;) {
        if (fd < 0) {
            fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
            if (fd < 0) {
                fail(std::strerror(errno));
                return;
            }
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (stillNamed(fd, file_)) break;
            ::close(fd);  // a removed file: the name points to a new one now
            fd = -1;
            continue;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            const int error = errno;
            ::close(fd);
            fail(std::strerror(error));
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            fail("another game kept it for " + std::to_string(patience.count()) + " ms");
            return;
        }
        std::this_thread::sleep_for(kLookAgain);
    }
    fd_ = fd;
    removeLeftTemporaries(folder);
}

SaveLock::~SaveLock() {
    if (fd_ < 0) return;
    ::unlink(file_.c_str());
    ::close(fd_);
}

}  // namespace quorvel::platform
