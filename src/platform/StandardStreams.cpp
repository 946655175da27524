#include "platform/StandardStreams.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace quorvel::platform {

namespace {

// Why a write to fd failed earlier, as far as can be told now: the stream
// does not keep the error of a failed flush.
int lastWriteError(int fd) {
    if (::write(fd, "", 0) < 0) return errno;  // closed, or not open for writing
    pollfd probe{fd, POLLOUT, 0};
    if (::poll(&probe, 1, 0) == 1 && (probe.revents & POLLERR)) return EPIPE;  // a pipe without a reader
    return 0;
}

}  // namespace

void guardStandardStreams() {
    std::signal(SIGPIPE, SIG_IGN);
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open returns the lowest free number, which is this one.
        const int held = ::open("/dev/null", O_RDONLY);
        if (held >= 0 && held != fd) ::close(held);
    }
}

int checkedOutput(int status, std::FILE* out, std::FILE* err) {
    const bool flushed = std::fflush(out) == 0;
    int error = errno;
    if (flushed && !std::ferror(out)) return status;
    if (flushed) error = lastWriteError(::fileno(out));
    if (error)
        std::fprintf(err, "quorvel: write error: %s\n", std::strerror(error));
    else
        std::fprintf(err, "quorvel: write error\n");
    std::clearerr(out);  // said once
    return 1;
}

}  // namespace quorvel::platform
