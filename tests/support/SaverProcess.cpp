/*
 * Runs a helper program with its standard output on a non-blocking pipe and cuts that output into
 * lines. readAvailable() is the one place that reads the pipe; waitForLine(), lines() and kill()
 * call it and then work from lines_. waitForLine() hands lines out in order, while lines() shows
 * the whole list and leaves that position alone.
 */
#include "support/SaverProcess.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace quorvel::testing {

SaverProcess::SaverProcess(const std::string& program, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    // Close-on-exec drops both pipe ends in the helper, but the dup2 copy on descriptor 1
    // survives, so the pipe ends when the helper does.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(pipeEnds[1], 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    output_ = pipeEnds[0];
    ::fcntl(output_, F_SETFL, O_NONBLOCK);
}

SaverProcess::~SaverProcess() {
    if (pid_ > 0) kill();
    if (output_ >= 0) ::close(output_);
}

void SaverProcess::readAvailable(bool waitForEnd) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(output_, buffer, sizeof buffer);
        if (got > 0) {
            partial_.append(buffer, static_cast<std::size_t>(got));
            // A read may stop inside a line: "saved a\nsav" yields "saved a" and keeps "sav" for
            // the next read.
            for (std::size_t end; (end = partial_.find('\n')) != std::string::npos;) {
                lines_.push_back(partial_.substr(0, end));
                partial_.erase(0, end + 1);
            }
            continue;
        }
        if (got < 0 && errno == EAGAIN && waitForEnd) {
            pollfd readable{output_, POLLIN, 0};
            ::poll(&readable, 1, 1000);
            continue;
        }
        return;
    }
}

bool SaverProcess::waitForLine(std::string& line, double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        readAvailable(false);
        if (handedOut_ < lines_.size()) {
            line = lines_[handedOut_++];
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || output_ < 0) return false;
        pollfd readable{output_, POLLIN, 0};
        // A hang-up with nothing left to read means no further line can come.
        if (::poll(&readable, 1, static_cast<int>(left.count())) == 1 && (readable.revents & POLLHUP) &&
            !(readable.revents & POLLIN))
            return false;
    }
}

bool SaverProcess::kill() {
    if (pid_ <= 0) return false;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Makes a second kill() return false and leaves the destructor no process to end.
    pid_ = -1;
    if (output_ >= 0) readAvailable(true);  // the rest, up to the end of the pipe
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

const std::vector<std::string>& SaverProcess::lines() {
    if (output_ >= 0) readAvailable(false);
    return lines_;
}

}  // namespace quorvel::testing
