// Which folder the game reads its data from, on a scratch tree that has every
// kind of place a player might start it from: a data folder, a checkout with
// a build folder, an installed prefix, folders that only look like data, and
// empty ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/start/DataFolder.h"
#include "support/Fixtures.h"

namespace quorvel::app {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;

// Builds a scratch tree of good and misleading folders and checks which one chooseDataFolder
// picks. Each Start row describes one launch by its --data text, environment folder, working
// directory and program path; the parameterised test turns it into a DataSearch and compares the
// outcome and folder. The places are tried in a fixed order, and a separate test checks that a
// failed search lists them in that order. The last test covers anchorPlayerPaths, which ties the
// player's own relative paths to the start folder.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* data : {"data", "checkout", "prefix/share/quorvel", "plain"}) makeData(data);
        // This file marks checkout as a source tree. plain holds the same data without it, and a
        // program below plain must not find that data by looking upwards.
        scratch.write("checkout/CMakeLists.txt", "project(quorvel)\n");
        scratch.write("checkout/build/quorvel", "");
        scratch.write("prefix/bin/quorvel", "");
        fs::create_directories(at("half/Models"));  // no Shader/ or Sound/
        // half now has Models and Shader but no Sound, so it must not count as a data folder.
        fs::create_directories(at("half/Shader"));
        // A check that only asked whether the name Models exists would accept this one.
        scratch.write("fake/Models", "a file, not a folder");
        fs::create_directories(at("fake/Shader"));
        fs::create_directories(at("fake/Sound"));
        fs::create_directories(at("empty"));
    }

    void makeData(const std::string& folder) const {
        // create_directories also makes missing parents, so the first entry yields both Models and
        // the Lens Flare folder inside it.
        for (const char* part : {"/Models/Lens Flare", "/Shader", "/Sound"}) fs::create_directories(at(folder + part));
    }

    // An empty string stays an empty path, meaning unset or unknown. Joined to the scratch path it
    // would name the root of the tree, a real folder the search could then try.
    fs::path at(const std::string& relative) const { return relative.empty() ? fs::path() : scratch.path() / relative; }

    ScratchDirectory scratch;
};

struct Start {
    const char* name;
    const char* given;        // --data, as typed (relative to the working directory)
    const char* environment;  // QUORVEL_DATA, below the scratch tree
    const char* working;      // below the scratch tree
    const char* program;      // below the scratch tree; "" for unknown
    DataOutcome outcome;
    const char* folder;       // expected, below the scratch tree
};

// gtest finds this by argument-dependent lookup, so it must stay in Start's namespace; otherwise a
// failing case would be printed as raw bytes.
void PrintTo(const Start& start, std::ostream* out) { *out << start.name; }

class DataFolderChoiceTest : public DataFolderTest, public ::testing::WithParamInterface<Start> {};

TEST_P(DataFolderChoiceTest, TakesTheFirstPlaceThatHoldsTheData) {
    const Start& s = GetParam();
    DataSearch search;
    // Passed on as typed, unlike the other paths, so that chooseDataFolder itself has to resolve
    // it against the working directory.
    search.given = s.given;
    search.environment = at(s.environment);
    search.workingDirectory = at(s.working);
    search.executable = at(s.program);
    // Relative to the folder of the program: from prefix/bin it leads to prefix/share/quorvel.
    search.installedData = "../share/quorvel";

    const DataChoice choice = chooseDataFolder(search);
    EXPECT_EQ(choice.outcome, s.outcome);
    if (s.outcome != DataOutcome::NotFound) {
        // Paths compare element by element without looking at the disk, so the result must come
        // back with its dots resolved: empty/../data would not equal data.
        EXPECT_EQ(choice.folder, at(s.folder));
    }
}

constexpr auto kFound = DataOutcome::Found;
// Only a --data folder can end the search this way. A QUORVEL_DATA folder without data is passed
// over and the next place is tried.
constexpr auto kLacks = DataOutcome::GivenLacksData;
constexpr auto kNone = DataOutcome::NotFound;

// Rows where several places hold data pin the order: --data, environment, working directory,
// installed data, then a source tree above the program. The lambda makes each row's name part of a
// test name, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Starts, DataFolderChoiceTest,
    ::testing::Values(
        Start{"GivenFolder", "../data", "", "empty", "prefix/bin/quorvel", kFound, "data"},
        Start{"GivenFolderWinsOverTheWorkingDirectory", "../data", "", "checkout", "", kFound, "data"},
        Start{"GivenFolderWithoutDataIsMisuseEvenWhenOthersHoldIt", "../half", "data", "checkout",
              "prefix/bin/quorvel", kLacks, "half"},
        Start{"GivenFileInsteadOfFolders", "../fake", "", "checkout", "", kLacks, "fake"},
        Start{"EnvironmentBeforeTheWorkingDirectory", "", "data", "checkout", "", kFound, "data"},
        Start{"EnvironmentWithoutDataFallsThrough", "", "half", "checkout", "", kFound, "checkout"},
        Start{"WorkingDirectoryBeforeTheInstall", "", "", "checkout", "prefix/bin/quorvel", kFound, "checkout"},
        Start{"InstalledBesideTheProgram", "", "", "empty", "prefix/bin/quorvel", kFound, "prefix/share/quorvel"},
        Start{"SourceTreeAboveTheBuildFolder", "", "", "empty", "checkout/build/quorvel", kFound, "checkout"},
        Start{"SourceTreeAboveANestedBuildFolder", "", "", "empty", "checkout/build/Release/bin/quorvel", kFound,
              "checkout"},
        Start{"DataWithoutASourceTreeIsNotTakenFromAbove", "", "", "empty", "plain/bin/quorvel", kNone, ""},
        Start{"NothingAnywhere", "", "half", "empty", "empty/bin/quorvel", kNone, ""},
        Start{"ProgramUnknown", "", "", "empty", "", kNone, ""}),
    [](const ::testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

TEST_F(DataFolderTest, TheFailureNamesEveryFolderTriedInOrder) {
    DataSearch search;
    search.environment = at("half");
    search.workingDirectory = at("empty");
    search.executable = at("empty/bin/quorvel");
    search.installedData = "../share/quorvel";

    const DataChoice choice = chooseDataFolder(search);
    ASSERT_EQ(choice.outcome, DataOutcome::NotFound);
    // The third entry is empty/bin joined with ../share/quorvel and tidied; the fourth is the
    // program's own folder. With no --data given, nothing is listed for it.
    const std::vector<fs::path> expected{at("half"), at("empty"), at("empty/share/quorvel"), at("empty/bin")};
    // Must stop the test on a mismatch, since the loop below indexes tried by the expected count.
    ASSERT_EQ(choice.tried.size(), expected.size());
    const std::string message = dataNotFoundMessage(choice);
    size_t previous = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(choice.tried[i].folder, expected[i]);
        // each on its own line, in the order looked at
        const size_t where = message.find("\n  " + expected[i].string() + " (");
        // npos is the largest size_t and would pass the order check below, so a missing folder has
        // to be caught here.
        EXPECT_NE(where, std::string::npos) << message;
        EXPECT_GT(where, previous) << message;
        previous = where;
    }
    EXPECT_NE(message.find("QUORVEL_DATA"), std::string::npos);
    EXPECT_NE(message.find("--data"), std::string::npos);
}

// Relative paths are joined to the start folder and their dots removed: ../runs/./jump.rec from
// /home/player/games becomes /home/player/runs/jump.rec. An absolute path is left as it is.
TEST(PlayerPaths, RelativePathsKeepMeaningTheStartFolder) {
    LaunchOptions options;
    options.screenshotsDir = "shots";
    options.recordFile = "../runs/./jump.rec";
    options.replayFile = "/abs/jump.rec";
    anchorPlayerPaths(options, "/home/player/games");
    EXPECT_EQ(options.screenshotsDir, "/home/player/games/shots");
    EXPECT_EQ(options.recordFile, "/home/player/runs/jump.rec");
    EXPECT_EQ(options.replayFile, "/abs/jump.rec");

    // Empty options must stay empty; joined to the start folder they would look as if the player
    // had set them.
    LaunchOptions none;
    anchorPlayerPaths(none, "/home/player/games");
    EXPECT_TRUE(none.screenshotsDir.empty() && none.recordFile.empty() && none.replayFile.empty());
}

}  // namespace
}  // namespace quorvel::app
