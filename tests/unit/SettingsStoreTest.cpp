// Reading and keeping the settings file in a real folder: the first start,
// a bad line, a folder that cannot be written, no folder at all, and a file
// that cannot be read, which is moved aside instead of overwritten.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/data/SettingsStore.h"
#include "support/Fixtures.h"

namespace quorvel::app {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;

// What a call wrote to its error stream.
struct Captured {
    // The temporary file has no name to clean up and disappears when the destructor closes it.
    std::FILE* file = std::tmpfile();
    ~Captured() { std::fclose(file); }
    // Returns everything written so far and can be called between writes. Reading runs to the end
    // of the file, so the next write lands after the old text and a later call returns both.
    std::string text() {
        std::fflush(file);
        std::rewind(file);
        std::string out;
        // The character is held in an int so that EOF stays distinct from a byte of value 255.
        for (int c; (c = std::fgetc(file)) != EOF;) out += static_cast<char>(c);
        return out;
    }
};

// Counts direct entries only, subfolders included. The folder must exist, because the iterator
// throws otherwise.
int entriesIn(const fs::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

TEST(SettingsStore, NoFileIsTheFirstStartSaidNothingWrittenNothing) {
    ScratchDirectory scratch;
    Captured err;
    const SettingsStore store = loadSettings(scratch.path() / "quorvel", err.file);
    EXPECT_EQ(err.text(), "");
    EXPECT_FALSE(store.fileExisted);
    // Loading must not make the folder; only a save does.
    EXPECT_FALSE(fs::exists(scratch.path() / "quorvel"));
}

TEST(SettingsStore, ABadLineIsNamedAndKeptAsACommentAtTheNextSave) {
    ScratchDirectory scratch;
    const fs::path folder = scratch.path() / "quorvel";
    scratch.write("quorvel/settings.conf", "width = 800\nheight = six hundred\n");
    Captured err;
    SettingsStore store = loadSettings(folder, err.file);
    EXPECT_EQ(err.text(), "settings.conf:2: expected a whole number, not \"six hundred\"\n");
    EXPECT_EQ(store.settings.width, 800);
    EXPECT_FALSE(store.settings.height);

    // The save takes the wanted settings separately from the store, which still holds the lines
    // read from the file. Those lines are how the bad one finds its way back into the new text.
    Settings changed = store.settings;
    changed.musicVolume = 20;
    ASSERT_TRUE(saveSettings(store, changed, err.file));
    const std::string saved = testing::readFile(folder / "settings.conf");
    // A search with rfind from position 0 can match only at the start, so this is a "begins with"
    // test.
    EXPECT_EQ(saved.rfind("width = 800\n# not understood (expected a whole number, not \"six hundred\"): height = six hundred\n", 0), 0u) << saved;
    EXPECT_NE(saved.find("music_volume = 20\n"), std::string::npos) << saved;
    // A bad line does not make the file a damaged one: it is rewritten in place and nothing is
    // moved aside.
    EXPECT_EQ(entriesIn(folder), 1);
}

TEST(SettingsStore, AFirstSaveMakesTheFolder) {
    ScratchDirectory scratch;
    // Neither level exists yet, so the save has to make the parent as well.
    const fs::path folder = scratch.path() / "config" / "quorvel";
    SettingsStore store = loadSettings(folder);
    Settings changed;
    changed.mute = true;
    ASSERT_TRUE(saveSettings(store, changed));
    EXPECT_NE(testing::readFile(folder / "settings.conf").find("mute = true\n"), std::string::npos);
}

TEST(SettingsStore, AReadOnlyFolderCostsOnlyTheSaving) {
    // Permission bits do not stop root, so the save would succeed and the test would fail for no
    // fault of the store.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ScratchDirectory scratch;
    const fs::path folder = scratch.path() / "quorvel";
    scratch.write("quorvel/settings.conf", "mute = true\n");
    ::chmod(folder.c_str(), 0500);
    Captured err;
    SettingsStore store = loadSettings(folder, err.file);
    EXPECT_TRUE(store.settings.mute);
    // Default settings have mute off, so a save that got through would change the file. The last
    // check finds the old text still there.
    EXPECT_FALSE(saveSettings(store, Settings{}, err.file));
    ::chmod(folder.c_str(), 0700);
    const std::string said = err.text();
    // Counts the newlines over the load and the save together, so the player is told once and not
    // once per step.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("settings not saved"), std::string::npos) << said;
    EXPECT_EQ(testing::readFile(folder / "settings.conf"), "mute = true\n");
}

TEST(SettingsStore, AFolderThatCannotBeMadeCostsOnlyTheSaving) {
    ScratchDirectory scratch;
    // A plain file takes the name of the parent folder, so making the folder fails with the
    // system's "Not a directory", for root as well.
    scratch.write("config", "a file where the folder should be");
    Captured err;
    SettingsStore store = loadSettings(scratch.path() / "config" / "quorvel", err.file);
    EXPECT_FALSE(saveSettings(store, Settings{}, err.file));
    const std::string said = err.text();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("Not a directory"), std::string::npos) << said;
}

TEST(SettingsStore, NoFolderAtAllIsOneLineAndNothingWritten) {
    Captured err;
    // An empty optional stands for having no place to keep settings, which is also what
    // playerFolder gives when neither variable helps. The load still returns usable settings.
    SettingsStore store = loadSettings(std::nullopt, err.file);
    EXPECT_FALSE(saveSettings(store, Settings{}, err.file));
    const std::string said = err.text();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("no settings folder"), std::string::npos) << said;
}

TEST(SettingsStore, AFileTooLargeToBeSettingsIsMovedAsideNotOverwritten) {
    ScratchDirectory scratch;
    const fs::path folder = scratch.path() / "quorvel";
    // One byte over the limit, and all of it a comment, so size is the only thing that can be
    // wrong with it.
    const std::string huge(kSettingsFileLimitBytes + 1, '#');
    scratch.write("quorvel/settings.conf", huge);
    Captured err;
    SettingsStore store = loadSettings(folder, err.file);
    EXPECT_NE(err.text().find("larger than"), std::string::npos) << err.text();
    ASSERT_TRUE(saveSettings(store, Settings{}, err.file));
    // The new settings.conf and the old file under its damaged name. The loop skips the first and
    // checks that the second kept its full length.
    EXPECT_EQ(entriesIn(folder), 2);
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() == "settings.conf") continue;
        EXPECT_NE(entry.path().filename().string().find("settings.conf.damaged-"), std::string::npos);
        EXPECT_EQ(fs::file_size(entry.path()), huge.size());
    }
}

}  // namespace
}  // namespace quorvel::app
