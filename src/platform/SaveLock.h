// The lock two games take before one of them saves into a player's folder.
//
// Players run two copies of the game at once (two screens, a crashed one
// still closing, a replay beside a game). A save that read the table at
// start and wrote it back at the end would throw away what the other copy
// saved in between, so a save holds this lock while it re-reads the file,
// merges its own change into what is there now and writes the result.
//
// The lock is flock(2) on a file named .lock in the folder: the kernel lets
// go of it when its process dies, however it dies, so no lock is ever
// stale. The holder removes the file before it lets go, and a process that
// gets the lock checks that the file it locked is still the one the name
// points to (else it locked a removed file and tries again); so the folder
// holds the lock file only while a save runs, or after a save was killed,
// until the next save. That next save also removes the temporary files
// (NAME.tmp-XXXXXX) a killed save left: every save makes its temporary
// only under the lock, so one found while holding it belongs to no one.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace quorvel::platform {

constexpr const char* kSaveLockName = ".lock";

class SaveLock {
public:
    // Waits up to `patience` for the folder's lock; the folder must exist.
    explicit SaveLock(const std::filesystem::path& folder,
                      std::chrono::milliseconds patience = std::chrono::milliseconds(1000));
    ~SaveLock();  // removes the lock file and lets go
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // When not held: "cannot lock FOLDER: reason".
    const std::string& error() const { return error_; }

private:
    std::filesystem::path file_;
    int fd_ = -1;  // owned; the locked lock file
    std::string error_;
};

}  // namespace quorvel::platform
