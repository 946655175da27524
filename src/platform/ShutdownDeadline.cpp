#include "platform/ShutdownDeadline.h"

#include <unistd.h>

namespace quorvel::platform {

ShutdownDeadline::ShutdownDeadline(std::chrono::milliseconds limit, int status)
    : line_("quorvel: the shutdown did not end within " +
            (limit.count() % 1000 ? std::to_string(limit.count()) + " ms" : std::to_string(limit.count() / 1000) + " s") +
            "; ending without waiting for it\n"),
      watcher_([this, limit, status] { watch(limit, status); }) {}

ShutdownDeadline::~ShutdownDeadline() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    ended_.notify_one();
    watcher_.join();
}

void ShutdownDeadline::watch(std::chrono::milliseconds limit, int status) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (ended_.wait_for(lock, limit, [this] { return done_; })) return;
    // The main thread is stuck inside a library, maybe holding the locks of
    // stdio or of the heap: nothing but write and _exit from here on.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line_.data(), line_.size());
    ::_exit(status);
}

}  // namespace quorvel::platform
