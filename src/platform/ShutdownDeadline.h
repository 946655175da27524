// A bound on the game's shutdown: the world's teardown and the window
// system's. By then the results, the settings and any recording are saved
// and the summary is printed, so nothing is lost by not waiting longer; a
// shutdown still running after the limit (a window system that no longer
// answers) gets one line on standard error, and the process ends with the
// status it was going to end with.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace quorvel::platform {

class ShutdownDeadline {
public:
    ShutdownDeadline(std::chrono::milliseconds limit, int status);
    ~ShutdownDeadline();  // the shutdown ended in time: stops and joins the watch
    ShutdownDeadline(const ShutdownDeadline&) = delete;
    ShutdownDeadline& operator=(const ShutdownDeadline&) = delete;

private:
    void watch(std::chrono::milliseconds limit, int status);

    std::string line_;  // made beforehand: the watch writes it without allocating
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watcher_;  // owned; joined by the destructor
};

}  // namespace quorvel::platform
