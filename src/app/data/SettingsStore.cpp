#include "app/data/SettingsStore.h"

#include <ctime>
#include <system_error>

#include "platform/ReadFile.h"
#include "platform/SaveFile.h"
#include "platform/SaveLock.h"

namespace quorvel::app {

namespace {

// Something other than a file where the file should be (a folder, a FIFO,
// or a file where the folder should be): it is neither read nor replaced.
bool notAFile(const std::filesystem::path& path) {
    std::error_code ignored;
    return !std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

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
        if (missing) return store;
        store.fileExisted = true;
        if (notAFile(path)) {
            std::fprintf(err, "quorvel: %s; playing with the default settings, none are kept\n", error.c_str());
            store.folder.reset();
            return store;
        }
        std::fprintf(err, "quorvel: %s; playing with the default settings\n", error.c_str());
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
    auto notSaved = [&](const std::string& why) {
        std::fprintf(err, "quorvel: settings not saved: %s\n", why.c_str());
        return false;
    };
    const std::string folderProblem = platform::makeFolder(*store.folder);
    if (!folderProblem.empty()) return notSaved(folderProblem);
    const platform::SaveLock lock(*store.folder);
    if (!lock.held()) return notSaved(lock.error());

    // The file as it is now: another game may have saved since this one read it.
    SettingsRead now;
    std::string text, error;
    bool missing = false;
    if (platform::readWholeFile(path, text, missing, error, kSettingsFileLimitBytes)) {
        now = parseSettings(text);
    } else if (!missing) {
        if (notAFile(path)) return notSaved(error);
        // A file, but not one the game can read: kept under another name, never overwritten.
        std::string moveError;
        const std::filesystem::path aside = platform::moveAside(path, std::time(nullptr), moveError);
        if (aside.empty()) return notSaved(moveError);
        std::fprintf(err, "quorvel: %s; it is kept as %s\n", error.c_str(), aside.c_str());
        now.settings = store.settings;
        now.lines = store.lines;
    }
    const Settings merged = mergeSettings(store.settings, settings, now.settings);
    std::size_t dropped = 0;
    const std::string written = writeSettings(now.lines, merged, &dropped);
    if (dropped)
        std::fprintf(err, "quorvel: %s: the oldest %zu of the lines kept as they were are left out, to keep the file "
                          "within %zu MB\n",
                     path.c_str(), dropped, kSettingsFileLimitBytes >> 20);
    const platform::SaveResult result = platform::saveFileAtomically(path, written);
    if (!result.saved) return notSaved(result.error);
    // What is on disk now is what a later save starts from.
    store.lines = parseSettings(written).lines;
    store.settings = merged;
    store.fileExisted = true;
    return true;
}

}  // namespace quorvel::app
