// The one way the game writes a player's file (settings, records, the best
// jump): the whole new text goes to a temporary file in the same folder,
// which is flushed to the disk, renamed over the old file and the folder
// flushed in turn. A process killed at any moment therefore leaves either
// the old file or the new one, whole, never a mixture or a cut one (the same
// scheme as git's lock files). Two games saving into one folder take its
// SaveLock first (SaveLock.h), so that each re-reads what the other wrote.
// What a save writes is read back through the one reader (ReadFile.h).
//
// A damaged file is never overwritten: moveAside renames it to
// NAME.damaged-YYYYMMDDTHHMMSSZ so the player's data is kept and the game can
// start a new one.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace quorvel::platform {

struct SaveResult {
    bool saved = false;
    std::string error;  // when not saved: "cannot write PATH: reason"
};

// Writes contents to path as described above. The folder must exist.
SaveResult saveFileAtomically(const std::filesystem::path& path, const std::string& contents);

// Makes the folder and its parents (mode 0700 for the ones it makes, as the
// XDG base directory rules ask). Empty error when the folder exists after.
std::string makeFolder(const std::filesystem::path& folder);

// The name a damaged file is moved to: PATH.damaged-20261214T175500Z.
std::filesystem::path damagedName(const std::filesystem::path& path, std::time_t when);

// Renames path to damagedName(path, when), adding -2, -3, ... when that name
// is taken. Returns the new name, or an empty path when the rename failed
// (error then says why).
std::filesystem::path moveAside(const std::filesystem::path& path, std::time_t when, std::string& error);

}  // namespace quorvel::platform
