// Where the settings live and how they are read and kept: settings.conf in
// the player's settings folder (platform/PlayerFolders.h), read through the
// one reader (platform/ReadFile.h) and written only through the one save
// path (platform/SaveFile.h).
//
// Nothing here stops the game. A missing file is the normal first start
// (defaults, nothing said, nothing written). A bad line is one message
// "settings.conf:LINE: reason" and that key's default. With no folder at all
// (neither XDG_CONFIG_HOME nor HOME), something other than a file in the
// file's place (a folder, a FIFO), a file that cannot be read, or a folder
// that cannot be written, one line says so and the game plays on with what
// it has; the first two also mean nothing is written this run, and a file
// too large or unreadable is moved aside at the next save, never
// overwritten.
//
// Two games may run at once: a save takes the folder's lock, reads the file
// again and writes what is there now with only the keys this run changed
// set to this run's values (mergeSettings), so each keeps what the other
// saved. A lock not had within a second is one line and no save.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/data/SettingsText.h"

namespace quorvel::app {

constexpr const char* kSettingsFileName = "settings.conf";

struct SettingsStore {
    std::optional<std::filesystem::path> folder;  // nothing: settings are not kept
    bool fileExisted = false;
    Settings settings;                // as last read or saved (defaults for anything not in the file)
    std::vector<SettingsLine> lines;  // as last read or saved, for writing back
};

// Reads the settings of the folder (nothing: no folder); messages go to err.
SettingsStore loadSettings(const std::optional<std::filesystem::path>& folder, std::FILE* err = stderr);

// Saves these settings: the keys in which they differ from store.settings
// are this run's changes, laid over the file as it is now; the file's other
// lines are kept. On success the store takes what was written as its new
// "as read" state. Returns whether the file was written; a failure is one
// line on err.
bool saveSettings(SettingsStore& store, const Settings& settings, std::FILE* err = stderr);

}  // namespace quorvel::app
