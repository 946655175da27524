// The game as a player gets it: installed into a prefix with cmake --install
// and started from an empty folder elsewhere, by answering the questions or
// as its desktop entry starts it; a lone copy of the program (no data beside
// it, no source tree above it) finding the data through QUORVEL_DATA or
// --data; and the two ways start-up refuses when the data is not there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "ScreenReading.h"

namespace quorvel::testing {
namespace {

namespace fs = std::filesystem;

// One install per test program: the prefix, a lone copy of the installed
// program, a copy of the installed data, and folders without data.
struct InstallTree {
    ScratchDirectory root;
    fs::path prefix = root.path() / "prefix";
    fs::path installed = prefix / "bin" / "quorvel";
    fs::path lone = root.path() / "elsewhere" / "bin" / "quorvel";
    fs::path dataCopy = root.path() / "data copy";
    fs::path emptyFolder = root.path() / "empty";
    fs::path noData = root.path() / "no data";
    bool ready = false;
    std::string problem;

    InstallTree() {
        const std::string command = std::string("'") + QUORVEL_CMAKE + "' --install '" + QUORVEL_BUILD_DIR +
                                    "' --prefix '" + prefix.string() + "' >/dev/null";
        if (std::system(command.c_str()) != 0) {
            problem = "failed: " + command;
            return;
        }
        std::error_code error;
        fs::create_directories(lone.parent_path(), error);
        fs::copy_file(installed, lone, error);
        fs::copy(prefix / "share" / "quorvel", dataCopy, fs::copy_options::recursive, error);
        fs::create_directories(emptyFolder, error);
        fs::create_directories(noData / "Models", error);  // looks a little like data, is not
        if (error) problem = "could not lay out the scratch tree: " + error.message();
        ready = !error;
    }
};

const InstallTree& tree() {
    static InstallTree instance;
    return instance;
}

// The desktop entry's Exec line as a launch of the installed program.
GameLaunch launchFromDesktopEntry(const InstallTree& t, std::string& problem) {
    std::ifstream entry(t.prefix / "share" / "applications" / "quorvel.desktop");
    std::string line, exec;
    bool terminal = true;
    while (std::getline(entry, line)) {
        if (line.rfind("Exec=", 0) == 0) exec = line.substr(5);
        if (line == "Terminal=false") terminal = false;
    }
    std::istringstream words(exec);
    std::vector<std::string> command;
    for (std::string word; words >> word;) command.push_back(word);
    if (command.empty() || command[0] != "quorvel") problem = "Exec= does not start quorvel: \"" + exec + "\"";
    if (terminal) problem += " the entry does not say Terminal=false";
    GameLaunch launch;
    launch.binary = t.installed;
    if (!command.empty()) launch.arguments.assign(command.begin() + 1, command.end());
    launch.standardInput = "/dev/null";  // as the desktop starts a program
    return launch;
}

enum class Program { Installed, Lone, DesktopEntry };

struct Start {
    const char* name;
    Program program;
    const char* dataOption;   // "copy": --data with the copy of the data
    const char* environment;  // "copy": QUORVEL_DATA names the copy of the data
    const char* consoleInput;
};

void PrintTo(const Start& start, std::ostream* out) { *out << start.name; }

GameLaunch launchFor(const Start& s, const InstallTree& t, std::string& problem) {
    GameLaunch launch = s.program == Program::DesktopEntry ? launchFromDesktopEntry(t, problem) : GameLaunch{};
    if (s.program == Program::Installed) launch.binary = t.installed;
    if (s.program == Program::Lone) launch.binary = t.lone;
    if (std::string(s.dataOption) == "copy") launch.arguments = {"--data", t.dataCopy.string()};
    launch.environment = {{"QUORVEL_DATA", std::string(s.environment) == "copy" ? t.dataCopy.string() : ""}};
    return launch;
}

class InstalledGameTest : public GameSession, public ::testing::WithParamInterface<Start> {};

TEST_P(InstalledGameTest, ShowsTheHomeScreenFromAnEmptyFolderAndEndsWithEscape) {
    const Start& s = GetParam();
    const InstallTree& t = tree();
    ASSERT_TRUE(t.ready) << t.problem;
    std::string problem;
    const GameLaunch launch = launchFor(s, t, problem);
    ASSERT_TRUE(problem.empty()) << problem;

    GameProcess game(display, s.consoleInput, t.emptyFolder, launch);
    ASSERT_TRUE(display.waitForWindow("quorvel", 60)) << "display " << display.name() << "\n" << game.output();
    // The gauge in the lower right is drawn once the world is up, and the
    // sky box covers the clear colour: the data was read, not a black or
    // empty window.
    const auto homeScreen = [](const Screenshot& shot) {
        return shot.width == kScreenWidth && shot.brightest(1070, 580, 1205, 710) > 300 &&
               shot.count(0, 0, kScreenWidth, kScreenHeight, kClearColour, 2) < kScreenWidth * kScreenHeight / 100;
    };
    bool shown = false;
    const Screenshot home = lookUntil(homeScreen, 60, &shown);
    EXPECT_TRUE(shown) << "gauge brightness " << home.brightest(1070, 580, 1205, 710) << "\n" << game.output();
    press("Escape", 0);
    EXPECT_EQ(game.waitForExit(30), 0) << game.output();
    if (s.program == Program::DesktopEntry) {
        EXPECT_EQ(game.output(), "") << "no one to ask, nothing to say";
    } else {
        EXPECT_EQ(game.output().rfind("Enter width: Enter height: ", 0), 0u) << game.output();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, InstalledGameTest,
    ::testing::Values(Start{"InstalledAnsweringTheQuestions", Program::Installed, "", "", "1280\n720\n"},
                      // Started from the menu no one is at the console: nothing is
                      // asked and the screen's size is taken.
                      Start{"InstalledFromItsDesktopEntry", Program::DesktopEntry, "", "", ""},
                      Start{"LoneProgramWithQuorvelData", Program::Lone, "", "copy", "1280\n720\n"},
                      Start{"LoneProgramWithDataOption", Program::Lone, "copy", "", "1280\n720\n"}),
    [](const ::testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

// Without the data the game stops before it asks anything, so nobody types a
// size only to be told the data is missing.
TEST(InstalledGameWithoutData, ListsTheFoldersTriedAndExitsWithMinusOne) {
    const InstallTree& t = tree();
    ASSERT_TRUE(t.ready) << t.problem;
    for (const bool withEnvironment : {false, true}) {
        GameLaunch launch;
        launch.binary = t.lone;
        launch.environment = {{"QUORVEL_DATA", withEnvironment ? t.noData.string() : ""}};
        GameProcess game("", "1280\n720\n", t.emptyFolder, launch);
        EXPECT_EQ(game.waitForExit(20), 255) << game.output();
        const std::string output = game.output();
        EXPECT_NE(output.find("Game data not found"), std::string::npos) << output;
        std::vector<fs::path> tried{t.emptyFolder, t.root.path() / "elsewhere" / "share" / "quorvel",
                                    t.lone.parent_path()};
        if (withEnvironment) tried.insert(tried.begin(), t.noData);
        for (const fs::path& folder : tried)
            EXPECT_NE(output.find("\n  " + folder.string() + " ("), std::string::npos) << folder << "\n" << output;
        EXPECT_EQ(output.find("Enter width"), std::string::npos) << output;
        EXPECT_EQ(output.find("Press Enter"), std::string::npos) << "no wait without a person at the console";
    }
}

TEST(InstalledGameWithoutData, ADataOptionWithoutTheDataIsMisuse) {
    const InstallTree& t = tree();
    ASSERT_TRUE(t.ready) << t.problem;
    GameLaunch launch;
    launch.binary = t.installed;  // the installed data beside it is not taken instead
    launch.arguments = {"--data", t.noData.string()};
    GameProcess game("", "1280\n720\n", t.emptyFolder, launch);
    EXPECT_EQ(game.waitForExit(20), 2) << game.output();
    const std::string output = game.output();
    EXPECT_NE(output.find("Usage: "), std::string::npos) << output;
    EXPECT_NE(output.find("quorvel: --data " + t.noData.string() + " holds no Models/, Shader/ and Sound/"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("Enter width"), std::string::npos) << output;
}

}  // namespace
}  // namespace quorvel::testing
