// Where a player's own files go, as the XDG base directory rules say:
// settings in $XDG_CONFIG_HOME/quorvel (~/.config/quorvel when the variable is
// unset, empty or not an absolute path), records and recordings in
// $XDG_DATA_HOME/quorvel (~/.local/share/quorvel likewise). With neither the
// variable nor HOME there is no folder, and the game keeps nothing.
#pragma once

#include <filesystem>
#include <optional>

namespace quorvel::platform {

// The rule itself, on given values (null = unset).
std::optional<std::filesystem::path> playerFolder(const char* xdgValue, const char* home, const char* fallbackUnderHome);

// The same on the process's environment.
std::optional<std::filesystem::path> settingsFolder();
std::optional<std::filesystem::path> dataFolder();

}  // namespace quorvel::platform
