// Where the settings live and how they are read and kept: settings.conf in
// the player's settings folder (platform/PlayerFolders.h), written only
// through the one save path (platform/SaveFile.h).
//
// Nothing here stops the game. A missing file is the normal first start
// (defaults, nothing said, nothing written). A bad line is one message
// "settings.conf:LINE: reason" and that key's default. With no folder at all
// (neither XDG_CONFIG_HOME nor HOME), a file that cannot be read, or a
// folder that cannot be written, one line says so and the game plays on
// with what it has; the first two also mean nothing is written this run,
// except that a file too large or unreadable is first moved aside, never
// overwritten.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/data/SettingsText.h"

namespace quorvel::app {

constexpr const char* kSettingsFileName = "settings.conf";
// A settings file is a few hundred bytes; anything past this is not one.
constexpr std::size_t kSettingsFileLimitBytes = 4u << 20;

struct SettingsStore {
    std::optional<std::filesystem::path> folder;  // nothing: settings are not kept
    bool fileExisted = false;
    bool moveAsideFirst = false;  // the file there could not be read: keep it under another name
    Settings settings;                // as read (defaults for anything not in the file)
    std::vector<SettingsLine> lines;  // as read, for writing back
};

// Reads the settings of the folder (nothing: no folder); messages go to err.
SettingsStore loadSettings(const std::optional<std::filesystem::path>& folder, std::FILE* err = stderr);

// Writes these settings over the file, keeping its other lines; on success
// the store takes them as its new "as read" state. Returns whether the file
// was written; a failure is one line on err.
bool saveSettings(SettingsStore& store, const Settings& settings, std::FILE* err = stderr);

}  // namespace quorvel::app
