/*
 * Loads the player's settings into a SettingsStore and later writes changed ones back through the
 * same store. The store carries what the save needs to know: whether there is a folder to write
 * to, whether an unreadable file must first be moved away, and the lines from which the new text
 * is built. A save does not read the disk again; it works from what loadSettings or the last
 * successful save left in the store.
 */
#include "app/data/SettingsStore.h"

#include <ctime>

#include "platform/SaveFile.h"

namespace quorvel::app {

SettingsStore loadSettings(const std::optional<std::filesystem::path>& folder, std::FILE* err) {
    SettingsStore store;
    store.folder = folder;
    if (!folder) {
        std::fprintf(err, "quorvel: no settings folder (neither XDG_CONFIG_HOME nor HOME is set); "
                          "playing with the default settings, none are kept\n");
        return store;
    }
    const std::filesystem::path path = *folder / kSettingsFileName;
    std::string text, error;
    bool missing = false;
    if (!platform::readWholeFile(path, text, missing, error, kSettingsFileLimitBytes)) {
        // The folder stays set, so the first save can still create the file.
        if (missing) return store;
        std::error_code ignored;
        // The error_code overload returns false instead of throwing when the path cannot be
        // examined, so that case also ends with no folder and no later save.
        if (!std::filesystem::is_regular_file(path, ignored)) {
            // The folder itself is unusable (a file in its way): nothing is kept.
            std::fprintf(err, "quorvel: %s; playing with the default settings, none are kept\n", error.c_str());
            store.folder.reset();
            return store;
        }
        std::fprintf(err, "quorvel: %s; playing with the default settings\n", error.c_str());
        store.fileExisted = true;
        store.moveAsideFirst = true;
        return store;
    }
    store.fileExisted = true;
    SettingsRead read = parseSettings(text);
    for (const SettingsProblem& problem : read.problems)
        std::fprintf(err, "%s:%d: %s\n", kSettingsFileName, problem.line, problem.reason.c_str());
    store.settings = read.settings;
    store.lines = std::move(read.lines);
    return store;
}

bool saveSettings(SettingsStore& store, const Settings& settings, std::FILE* err) {
    if (!store.folder) return false;  // said once at load
    const std::filesystem::path path = *store.folder / kSettingsFileName;
    const std::string folderProblem = platform::makeFolder(*store.folder);
    if (!folderProblem.empty()) {
        std::fprintf(err, "quorvel: settings not saved: %s\n", folderProblem.c_str());
        return false;
    }
    if (store.moveAsideFirst) {
        std::string error;
        const std::filesystem::path aside = platform::moveAside(path, std::time(nullptr), error);
        if (aside.empty()) {
            std::fprintf(err, "quorvel: settings not saved: %s\n", error.c_str());
            return false;
        }
        std::fprintf(err, "quorvel: the unreadable %s is kept as %s\n", path.c_str(), aside.c_str());
        // Cleared before the write, because the old file has left this path even if the write
        // below fails and the save is tried again. A failed move returns earlier and leaves the
        // flag set.
        store.moveAsideFirst = false;
    }
    const platform::SaveResult result = platform::saveFileAtomically(path, writeSettings(store.lines, settings));
    if (!result.saved) {
        std::fprintf(err, "quorvel: settings not saved: %s\n", result.error.c_str());
        return false;
    }
    // What is on disk now is what a later save keeps.
    SettingsRead reread = parseSettings(writeSettings(store.lines, settings));
    // Keys this save added at the end are Setting lines from now on, so the next save updates them
    // in place.
    store.lines = std::move(reread.lines);
    store.settings = settings;
    store.fileExisted = true;
    return true;
}

}  // namespace quorvel::app
