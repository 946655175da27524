/*
 * Builds the path of a player folder from the environment; nothing is created on disk here.
 */
#include "platform/PlayerFolders.h"

#include <cstdlib>

namespace quorvel::platform {

std::optional<std::filesystem::path> playerFolder(const char* xdgValue, const char* home, const char* fallbackUnderHome) {
    // Relative values are to be ignored, as if unset.
    if (xdgValue && xdgValue[0] == '/') return std::filesystem::path(xdgValue) / "quorvel";
    // Home /home/p with ".config" gives /home/p/.config/quorvel. The fallback must be relative,
    // since appending an absolute path would replace home.
    if (home && home[0] == '/') return std::filesystem::path(home) / fallbackUnderHome / "quorvel";
    return std::nullopt;
}

std::optional<std::filesystem::path> settingsFolder() {
    return playerFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), ".config");
}

std::optional<std::filesystem::path> dataFolder() {
    return playerFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), ".local/share");
}

}  // namespace quorvel::platform
