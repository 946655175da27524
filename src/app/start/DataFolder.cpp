/*
 * Finds the folder that holds the game data and makes it the working directory. enterDataFolder
 * collects the facts from the process, chooseDataFolder tests the candidates in order of priority
 * and notes each in the tried list, and the outcome then leads to a chdir, a misuse status or a
 * fatal start-up failure. The choosing part changes nothing in the process; the environment, the
 * chdir and the exits are all handled in enterDataFolder.
 */
#include "app/start/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/Console.h"

// Where the install puts the data relative to the program's folder; the build
// computes it from the install layout.
#ifndef QUORVEL_INSTALLED_DATA
#define QUORVEL_INSTALLED_DATA "../share/quorvel"
#endif

namespace quorvel::app {

namespace fs = std::filesystem;

namespace {

bool isDirectory(const fs::path& path) {
    std::error_code error;
    // The error_code overload answers false for a missing or unreadable path, where the plain one
    // could throw.
    return fs::is_directory(path, error);
}

// Absolute and without "." or "..", for looking and for the message.
fs::path normalised(const fs::path& path, const fs::path& base) {
    // Works on the text of the path alone, so the folder need not exist and links are not
    // followed: ../share/quorvel against /opt/game/bin becomes /opt/game/share/quorvel.
    return (path.is_absolute() ? path : base / path).lexically_normal();
}

// The nearest folder at or above the program's that is the root of a source
// tree holding the data.
std::optional<fs::path> sourceTreeAbove(const fs::path& programFolder) {
    for (fs::path folder = programFolder; !folder.empty(); folder = folder.parent_path()) {
        std::error_code error;
        if (holdsGameData(folder) && fs::is_regular_file(folder / "CMakeLists.txt", error)) return folder;
        // The parent of the root is the root itself, so without this stop the loop would never
        // end.
        if (folder == folder.root_path()) break;
    }
    return std::nullopt;
}

}  // namespace

bool holdsGameData(const fs::path& folder) {
    return isDirectory(folder / "Models") && isDirectory(folder / "Shader") && isDirectory(folder / "Sound");
}

DataChoice chooseDataFolder(const DataSearch& search) {
    DataChoice choice;
    const fs::path& cwd = search.workingDirectory;
    // Notes the candidate before testing it, so the tried list is complete for the failure message
    // and ends with the winner on success.
    const auto found = [&choice](const fs::path& folder, const char* why) {
        choice.tried.push_back({folder, why});
        if (!holdsGameData(folder)) return false;
        choice.outcome = DataOutcome::Found;
        choice.folder = folder;
        return true;
    };

    if (!search.given.empty()) {
        const fs::path given = normalised(search.given, cwd);
        // A folder given by hand is final: when it lacks the data the search stops here instead of
        // quietly using another one.
        if (!found(given, "--data")) {
            choice.outcome = DataOutcome::GivenLacksData;
            choice.folder = given;
        }
        return choice;
    }
    // Unlike --data, a variable naming a folder without the data is only noted, and the search
    // goes on.
    if (!search.environment.empty() && found(normalised(search.environment, cwd), "QUORVEL_DATA")) return choice;
    if (found(cwd.lexically_normal(), "the working directory")) return choice;
    if (!search.executable.empty()) {
        const fs::path programFolder = normalised(search.executable, cwd).parent_path();
        if (found(normalised(search.installedData, programFolder), "installed beside the program")) return choice;
        if (const auto root = sourceTreeAbove(programFolder)) {
            // The root has already passed the data test in sourceTreeAbove; this call is made to
            // fill in the outcome, the folder and the tried list.
            found(*root, "the source tree the program was built in");
            return choice;
        }
        // One entry stands for the whole climb, so the message does not list every parent folder.
        choice.tried.push_back({programFolder, "the program's folder and those above it, looking for its source tree"});
    }
    return choice;
}

std::string dataNotFoundMessage(const DataChoice& choice) {
    std::string message = "Game data not found: none of these folders holds Models/, Shader/ and Sound/:";
    for (const DataCandidate& candidate : choice.tried)
        message += "\n  " + candidate.folder.string() + " (" + candidate.why + ")";
    message += "\nName the folder with --data DIR or the QUORVEL_DATA environment variable.";
    return message;
}

std::string givenLacksDataReason(const DataChoice& choice) {
    return "--data " + choice.folder.string() + " holds no Models/, Shader/ and Sound/";
}

void anchorPlayerPaths(LaunchOptions& options, const fs::path& startFolder) {
    // An empty path means the option was not given and must stay empty, or it would turn into the
    // start folder itself.
    for (std::string* path : {&options.screenshotsDir, &options.recordFile, &options.replayFile})
        if (!path->empty()) *path = normalised(*path, startFolder).string();
}

std::optional<int> enterDataFolder(LaunchOptions& options, const char* program) {
    std::error_code error;
    DataSearch search;
    search.given = options.dataDir;
    // getenv returns null for an unset variable, which must not be assigned to a path.
    if (const char* environment = std::getenv("QUORVEL_DATA")) search.environment = environment;
    search.workingDirectory = fs::current_path(error);
    if (error) platform::exitWithStartupFailure("cannot read the working directory: " + error.message());
    search.executable = fs::read_symlink("/proc/self/exe", error);
    if (error) search.executable.clear();  // only the folders named or worked in are tried
    search.installedData = QUORVEL_INSTALLED_DATA;

    const DataChoice choice = chooseDataFolder(search);
    switch (choice.outcome) {
        case DataOutcome::Found: break;
        case DataOutcome::GivenLacksData: {
            LaunchParse misuse;
            misuse.action = LaunchAction::Misuse;
            misuse.reason = givenLacksDataReason(choice);
            return handleLaunchOptions(misuse, program);
        }
        case DataOutcome::NotFound: platform::exitWithStartupFailure(dataNotFoundMessage(choice));
    }
    // Uses the working directory read before the chdir below, so --record run.rec started in
    // /home/me becomes /home/me/run.rec.
    anchorPlayerPaths(options, search.workingDirectory);
    options.dataDir = choice.folder.string();
    if (chdir(choice.folder.c_str()) != 0)
        platform::exitWithStartupFailure("cannot enter the game data folder " + choice.folder.string() + ": " +
                                         std::strerror(errno));
    return std::nullopt;
}

}  // namespace quorvel::app
