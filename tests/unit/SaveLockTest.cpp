// The lock two games take to save into one folder: one holder at a time, a
// bounded wait, nothing left behind, and no stale lock from a killed game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/SaveLock.h"
#include "support/Fixtures.h"

namespace quorvel::platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using testing::ScratchDirectory;

// Takes the lock by constructing a SaveLock on a folder, asks held() whether that worked, and
// gives it back by letting the object go out of scope. The tests watch the folder's listing
// through namesIn() and the time spent waiting, first within one process and then against a forked
// child that is killed while it holds the lock.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    // A directory is listed in no fixed order, so the names are sorted before they are compared
    // with a list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SaveLock, OneHolderAtATimeAWaitWithinItsPatienceAndNothingLeftBehind) {
    ScratchDirectory scratch;
    scratch.write("records.txt", "quorvel-records 1\n");
    {
        const SaveLock first(scratch.path());
        ASSERT_TRUE(first.held()) << first.error();
        const auto start = Clock::now();
        // The rival is in the same process, so the lock must count holders by object and not by
        // process.
        const SaveLock second(scratch.path(), milliseconds(200));
        const auto waited = Clock::now() - start;
        EXPECT_FALSE(second.held());
        EXPECT_EQ(second.error(), "cannot lock " + scratch.path().string() + ": another game kept it for 200 ms");
        EXPECT_GE(waited, milliseconds(200));
        // The upper bound leaves 800 ms of slack for a busy machine and still catches a wait that
        // ignores its patience.
        EXPECT_LT(waited, milliseconds(1000));
    }
    EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"records.txt"}) << "the lock file goes with the lock";
    // Zero patience means one try without waiting, which succeeds because the block above has
    // released the lock.
    const SaveLock again(scratch.path(), milliseconds(0));
    EXPECT_TRUE(again.held()) << again.error();
}

TEST(SaveLock, AGameKilledWhileHoldingItLeavesNoStaleLockAndItsTemporariesAreCleared) {
    ScratchDirectory scratch;
    // The child sends a byte through this pipe once it holds the lock, so the parent need not
    // guess with a sleep.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const SaveLock lock(scratch.path());
        // A save cut short: its temporary, made under the lock.
        scratch.write("records.txt.tmp-Ab12Cd", "quorvel-records 1\n2026");
        [[maybe_unused]] const ssize_t said = write(ready[1], "x", 1);
        // Keeps the lock until the signal arrives. SIGKILL runs no destructor, so nothing in the
        // child can tidy up.
        pause();
        _exit(0);
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_FALSE(SaveLock(scratch.path(), milliseconds(50)).held()) << "held by the other process";
    ASSERT_EQ(kill(holder, SIGKILL), 0);
    // Once the child has been waited for, its descriptors are closed, so the next attempt does not
    // race with its exit.
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);

    scratch.write("notes.tmp-1", "not a save's temporary");
    scratch.write("best.rec", "kept");
    const auto start = Clock::now();
    {
        const SaveLock lock(scratch.path(), milliseconds(1000));
        EXPECT_TRUE(lock.held()) << lock.error();
        EXPECT_LT(Clock::now() - start, milliseconds(500)) << "the kernel let go of the dead holder's lock";
    }
    // The child's records.txt.tmp- file is gone, while notes.tmp-1 stays: having .tmp- in the name
    // is not enough to be cleared.
    EXPECT_EQ(namesIn(scratch.path()), (std::vector<std::string>{"best.rec", "notes.tmp-1"}));
}

TEST(SaveLock, AFolderThatTakesNoFileIsAnErrorNamingIt) {
    ScratchDirectory scratch;
    const fs::path missing = scratch.path() / "no-such-folder";
    const SaveLock lock(missing);
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.error().rfind("cannot lock " + missing.string() + ": ", 0), 0u) << lock.error();
}

}  // namespace
}  // namespace quorvel::platform
