// The end of the process as the caller set it up: a standard output that
// takes nothing is a write error said in one line and status 1 (never
// SIGPIPE), a closed descriptor 0-2 is never handed to a later file or
// connection, and a shutdown that hangs still ends. Each case runs in a
// child process with its own descriptors.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "platform/ShutdownDeadline.h"
#include "platform/StandardStreams.h"
#include "support/Fixtures.h"

namespace quorvel::platform {
namespace {

struct ChildEnd {
    int status = -1;  // exit status, or -1 when a signal ended it
    int signal = 0;
    std::string errors;  // what it wrote to standard error
};

// Runs body in a child whose standard error goes to a file; its return
// value is the exit status.
ChildEnd inChild(const std::function<int()>& body) {
    testing::ScratchDirectory scratch;
    const std::filesystem::path errors = scratch.path() / "errors.txt";
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        close(err);
        signal(SIGPIPE, SIG_DFL);  // as a shell starts the game
        std::_Exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ChildEnd end;
    if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    end.errors = testing::readFile(errors);
    return end;
}

TEST(StandardStreams, OutputThatTakesNothingIsOneWriteErrorLineAndStatusOne) {
    struct Case {
        const char* what;
        std::function<void()> setUp;  // makes descriptor 1 what the case says
        int status;
        std::string said;
    };
    const Case cases[] = {
        {"a pipe whose reader has gone",
         [] {
             int ends[2];
             if (pipe(ends) != 0) std::_Exit(99);
             dup2(ends[1], 1);
             close(ends[0]);
             close(ends[1]);
         },
         1, "quorvel: write error: Broken pipe\n"},
        {"closed", [] { close(1); }, 1, "quorvel: write error: Bad file descriptor\n"},
        {"a full device", [] { dup2(open("/dev/full", O_WRONLY), 1); }, 1,
         "quorvel: write error: No space left on device\n"},
        {"a file", [] { dup2(open("/dev/null", O_WRONLY), 1); }, 7, ""},
    };
    for (const Case& c : cases) {
        const ChildEnd end = inChild([&] {
            c.setUp();
            guardStandardStreams();
            std::printf("summary: won, altitude 8903.1 ft\n");
            std::fflush(stdout);  // fails here, and the game flushes again at the end
            return checkedOutput(7);
        });
        EXPECT_EQ(end.signal, 0) << c.what;
        EXPECT_EQ(end.status, c.status) << c.what;
        EXPECT_EQ(end.errors, c.said) << c.what;
    }
}

TEST(StandardStreams, AClosedDescriptorIsNeverHandedToALaterFile) {
    const ChildEnd end = inChild([] {
        close(0);
        close(1);
        guardStandardStreams();
        const int later = open("/dev/null", O_RDONLY);  // stands for the window system's connection
        if (later <= 2) return 10;
        if (write(1, "x", 1) != -1 || errno != EBADF) return 11;  // as closed as before
        char byte;
        if (read(0, &byte, 1) != 0) return 12;  // the end of the input
        return 0;
    });
    EXPECT_EQ(end.status, 0) << end.errors;
}

TEST(ShutdownDeadline, AShutdownThatHangsEndsWithItsStatusAndOneLine) {
    const ChildEnd hung = inChild([] {
        const ShutdownDeadline deadline(std::chrono::milliseconds(200), 3);
        std::this_thread::sleep_for(std::chrono::seconds(30));  // a window system that never answers
        return 0;
    });
    EXPECT_EQ(hung.status, 3);
    EXPECT_EQ(hung.errors, "quorvel: the shutdown did not end within 200 ms; ending without waiting for it\n");

    const ChildEnd quick = inChild([] {
        { const ShutdownDeadline deadline(std::chrono::milliseconds(5000), 3); }
        return 0;
    });
    EXPECT_EQ(quick.status, 0);
    EXPECT_EQ(quick.errors, "");
}

}  // namespace
}  // namespace quorvel::platform
