/*
 * Opens a path, checks what was opened, and hands its bytes out through a stream buffer or as one
 * string. RegularFile::open must succeed before anything can be read; underflow then refills a
 * fixed buffer on demand. A stream buffer can only report the end of its data, so a failed read is
 * kept aside in readError_ and must be asked for after the last read. readWholeFile does this for
 * its callers and adds the size limit.
 */
#include "platform/ReadFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel::platform {

namespace {

std::string notRegular(mode_t mode) {
    const char* kind = S_ISDIR(mode)    ? "a folder"
                       : S_ISFIFO(mode) ? "a FIFO"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : nullptr;
    return kind ? std::string(kind) + ", not a regular file" : "not a regular file";
}

// "4 MB", or the bytes when the limit is not a whole number of megabytes.
std::string sizeText(std::size_t bytes) {
    // 4194304 is 4 times 1048576 and gives "4 MB"; 1500 leaves a remainder and gives "1500 bytes".
    if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

FileIdentity identityFrom(const struct stat& info) {
    FileIdentity identity;
    identity.device = static_cast<std::uint64_t>(info.st_dev);
    identity.inode = static_cast<std::uint64_t>(info.st_ino);
    identity.size = static_cast<std::uint64_t>(info.st_size);
    identity.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return identity;
}

}  // namespace

// Follows symbolic links, as the open in RegularFile does, so both describe the file the link
// leads to.
std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return identityFrom(info);
}

std::string cannotRead(const std::filesystem::path& path, const std::string& reason) {
    return "cannot read " + path.string() + ": " + reason;
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool RegularFile::open(const std::filesystem::path& path, std::string& reason, bool& missing) {
    missing = false;
    // Without blocking: a FIFO opens at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        missing = errno == ENOENT;
        // errno is read before any other system call, here and below, because a close could
        // overwrite it.
        reason = std::strerror(errno);
        return false;
    }
    struct stat info{};
    if (::fstat(fd, &info) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = notRegular(info.st_mode);
        ::close(fd);
        return false;
    }
    // A regular file reads the same either way; the flag only mattered for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The old descriptor is given up only now that the new file has passed every check: a failed
    // open leaves the file opened before still readable.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    identity_ = identityFrom(info);
    readError_ = 0;
    // An empty get area makes the next read call underflow, so nothing buffered from an earlier
    // file is served.
    setg(buffer_, buffer_, buffer_);
    return true;
}

RegularFile::int_type RegularFile::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // An error is final until the next successful open: later reads report the end without trying
    // the descriptor again.
    if (fd_ < 0 || readError_) return traits_type::eof();
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
        // A signal that arrives before any byte is read is no failure, so the read is simply
        // repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) readError_ = errno;
        if (got <= 0) return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + got);
        return traits_type::to_int_type(*gptr());
    }
}

bool readWholeFile(const std::filesystem::path& path, std::string& text, bool& missing, std::string& error,
                   std::size_t limitBytes, FileIdentity* identity) {
    text.clear();
    RegularFile file;
    std::string reason;
    if (!file.open(path, reason, missing)) {
        error = cannotRead(path, reason);
        return false;
    }
    // Set before the size check, so a caller also learns the identity of a file refused as too
    // large.
    if (identity) *identity = file.identity();
    const std::string tooLarge = cannotRead(path, "larger than " + sizeText(limitBytes));
    // The limit is inclusive: a file of exactly limitBytes is read.
    if (file.size() > limitBytes) {
        error = tooLarge;
        return false;
    }
    text.reserve(static_cast<std::size_t>(file.size()));
    // The file may grow while it is read: the limit holds for what is read.
    char chunk[65536];
    for (std::streamsize got; (got = file.sgetn(chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<std::size_t>(got));
        if (text.size() > limitBytes) {
            error = tooLarge;
            text.clear();
            return false;
        }
    }
    // The loop above ends the same way at the end of the file and on an error. Without this check
    // a partly read file would pass as whole.
    if (file.readError()) {
        error = cannotRead(path, std::strerror(file.readError()));
        text.clear();
        return false;
    }
    return true;
}

}  // namespace quorvel::platform
