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
#include "platform/SaveLock.h"
#include "support/Fixtures.h"

namespace quorvel::app {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;

// What a call wrote to its error stream.
struct Captured {
    // tmpfile() gives a file without a lasting name that vanishes when closed, so captured output
    // never adds an entry to the folders being counted.
    std::FILE* file = std::tmpfile();
    ~Captured() { std::fclose(file); }
    // Reads from the start each time, so a second call gives the whole output again and not just
    // what came since.
    std::string text() {
        // Flushing and rewinding are required between writing to a C stream and reading from it.
        std::fflush(file);
        std::rewind(file);
        std::string out;
        // An int, because EOF must stay distinct from every byte value.
        for (int c; (c = std::fgetc(file)) != EOF;) out += static_cast<char>(c);
        return out;
    }
};

// Counts whatever is there, so a lock file or temporary left by a save changes the result.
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
    // Loading alone must not create the folder; that waits until something is saved.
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
    // A value that could not be read stays unset, which differs from being set to some default
    // number.
    EXPECT_FALSE(store.settings.height);

    Settings changed = store.settings;
    changed.musicVolume = 20;
    ASSERT_TRUE(saveSettings(store, changed, err.file));
    const std::string saved = testing::readFile(folder / "settings.conf");
    // The bad line keeps its place and its text but becomes a comment with the reason in front, so
    // the player can still correct it and the next load does not complain again.
    EXPECT_EQ(saved.rfind("width = 800\n# not understood (expected a whole number, not \"six hundred\"): height = six hundred\n", 0), 0u) << saved;
    EXPECT_NE(saved.find("music_volume = 20\n"), std::string::npos) << saved;
    EXPECT_EQ(entriesIn(folder), 1);
}

TEST(SettingsStore, AFirstSaveMakesTheFolder) {
    ScratchDirectory scratch;
    const fs::path folder = scratch.path() / "config" / "quorvel";
    // Without a second argument the messages go to the default stream, and neither folder level
    // exists yet.
    SettingsStore store = loadSettings(folder);
    Settings changed;
    changed.mute = true;
    ASSERT_TRUE(saveSettings(store, changed));
    EXPECT_NE(testing::readFile(folder / "settings.conf").find("mute = true\n"), std::string::npos);
}

TEST(SettingsStore, AReadOnlyFolderCostsOnlyTheSaving) {
    // Permission bits do not hold root back, so the save would succeed and the test would mean
    // nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ScratchDirectory scratch;
    const fs::path folder = scratch.path() / "quorvel";
    scratch.write("quorvel/settings.conf", "mute = true\n");
    ::chmod(folder.c_str(), 0500);
    Captured err;
    // Mode 0500 still allows listing and reading, so the load works as usual and the save is what
    // fails.
    SettingsStore store = loadSettings(folder, err.file);
    EXPECT_TRUE(store.settings.mute);
    EXPECT_FALSE(saveSettings(store, Settings{}, err.file));
    ::chmod(folder.c_str(), 0700);
    const std::string said = err.text();
    // Load and save share one stream, so this also shows that the load said nothing about the
    // folder.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("settings not saved"), std::string::npos) << said;
    EXPECT_EQ(testing::readFile(folder / "settings.conf"), "mute = true\n");
}

TEST(SettingsStore, AFolderThatCannotBeMadeCostsOnlyTheSaving) {
    ScratchDirectory scratch;
    // A regular file named config blocks the path, so the folder cannot be made by any user, root
    // included.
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
    // An absent folder is a valid argument: the game still gets settings to play with, and the
    // store remembers that there is nowhere to save.
    SettingsStore store = loadSettings(std::nullopt, err.file);
    EXPECT_FALSE(saveSettings(store, Settings{}, err.file));
    const std::string said = err.text();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("no settings folder"), std::string::npos) << said;
}

TEST(SettingsStore, AFileTooLargeToBeSettingsIsMovedAsideNotOverwritten) {
    ScratchDirectory scratch;
    const fs::path folder = scratch.path() / "quorvel";
    // One byte over the limit, the smallest size that has to be refused.
    const std::string huge(kSettingsFileLimitBytes + 1, '#');
    scratch.write("quorvel/settings.conf", huge);
    Captured err;
    SettingsStore store = loadSettings(folder, err.file);
    EXPECT_NE(err.text().find("larger than"), std::string::npos) << err.text();
    ASSERT_TRUE(saveSettings(store, Settings{}, err.file));
    // The fresh settings file and the one set aside; the size check below shows that the old one
    // was kept whole.
    EXPECT_EQ(entriesIn(folder), 2);
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() == "settings.conf") continue;
        EXPECT_NE(entry.path().filename().string().find("settings.conf.damaged-"), std::string::npos);
        EXPECT_EQ(fs::file_size(entry.path()), huge.size());
    }
}

// Two games with the options screen open at once: each save lays only its
// own changes over the file as the other left it.
TEST(SettingsStore, TwoGamesSavingKeepEachOthersChanges) {
    ScratchDirectory scratch;
    const fs::path folder = scratch.path() / "quorvel";
    scratch.write("quorvel/settings.conf", "# mine\nmusic_volume = 50\n");
    Captured err;
    // Both stores start from the same file, with music at 50 and no effects volume, and each then
    // holds its own picture of it.
    SettingsStore first = loadSettings(folder, err.file), second = loadSettings(folder, err.file);

    Settings music = first.settings;
    music.musicVolume = 10;
    ASSERT_TRUE(saveSettings(first, music, err.file));
    // This copy still says music 50. The save must write just what differs from second.settings,
    // the effects volume, or it would put 50 back over the first game's 10.
    Settings effects = second.settings;  // read before the first game saved
    effects.effectsVolume = 20;
    ASSERT_TRUE(saveSettings(second, effects, err.file));
    // first has not seen the effects volume of 20, so saving its unset value as if it were a
    // change would wipe out the other game's setting.
    Settings mute = first.settings;
    mute.mute = true;
    ASSERT_TRUE(saveSettings(first, mute, err.file));

    const SettingsRead now = parseSettings(testing::readFile(folder / "settings.conf"));
    EXPECT_EQ(now.settings.musicVolume, 10);
    EXPECT_EQ(now.settings.effectsVolume, 20);
    EXPECT_TRUE(now.settings.mute);
    // The comment line survives three saves, and the music line is changed where it stands instead
    // of being added again at the end.
    EXPECT_EQ(testing::readFile(folder / "settings.conf").rfind("# mine\nmusic_volume = 10\n", 0), 0u);
    EXPECT_EQ(second.settings.musicVolume, 10) << "the store takes what it wrote";
    EXPECT_EQ(err.text(), "");
    EXPECT_EQ(entriesIn(folder), 1) << "no lock, no temporary";
}

TEST(SettingsStore, SomethingOtherThanAFileIsNamedOnceAndNeverReplaced) {
    ScratchDirectory scratch;
    const fs::path folder = scratch.path() / "quorvel";
    // Made by hand because no ordinary file is written here first, and mkfifo needs the folder to
    // exist.
    fs::create_directories(folder);
    ASSERT_EQ(::mkfifo((folder / "settings.conf").c_str(), 0600), 0);
    Captured err;
    SettingsStore store = loadSettings(folder, err.file);  // a FIFO no one writes: read at once, not waited on
    EXPECT_FALSE(saveSettings(store, Settings{}, err.file));
    // The whole output of both calls is this one message, so the refused save does not repeat what
    // has already been said.
    EXPECT_EQ(err.text(), "quorvel: cannot read " + (folder / "settings.conf").string() +
                              ": a FIFO, not a regular file; playing with the default settings, none are kept\n");
    EXPECT_TRUE(fs::is_fifo(folder / "settings.conf"));
}

TEST(SettingsStore, ALockAnotherGameKeepsIsOneLineAndNoSave) {
    ScratchDirectory scratch;
    const fs::path folder = scratch.path() / "quorvel";
    scratch.write("quorvel/settings.conf", "mute = true\n");
    Captured err;
    SettingsStore store = loadSettings(folder, err.file);
    // Lives to the end of the test, so the save below waits out its full second before it gives
    // up.
    const platform::SaveLock other(folder);
    EXPECT_FALSE(saveSettings(store, Settings{}, err.file));
    EXPECT_EQ(err.text(), "quorvel: settings not saved: cannot lock " + folder.string() +
                              ": another game kept it for 1000 ms\n");
    EXPECT_EQ(testing::readFile(folder / "settings.conf"), "mute = true\n");
}

TEST(SettingsStore, AFileOfBadLinesToTheLimitIsSavedWithinItAndSaysWhatWasLeftOut) {
    ScratchDirectory scratch;
    const fs::path folder = scratch.path() / "quorvel";
    // Lines of 4001 bytes, newline included, are added as long as one more fits. With a limit of
    // 10000 that would be two lines, 8002 bytes, since a third would make 12003.
    std::string text;
    while (text.size() + 4001 <= kSettingsFileLimitBytes) text += std::string(4000, 'x') + "\n";
    scratch.write("quorvel/settings.conf", text);
    Captured err;
    SettingsStore store = loadSettings(folder, err.file);
    Settings changed = store.settings;
    changed.musicVolume = 90;
    // Turning a bad line into a comment makes it longer, so a file this close to the limit no
    // longer fits once all are rewritten. The oldest lines are dropped and the new setting is
    // still saved.
    ASSERT_TRUE(saveSettings(store, changed, err.file));
    const std::string said = err.text();
    const std::string leftOut = "quorvel: " + (folder / "settings.conf").string() + ": the oldest ";
    EXPECT_NE(said.find(leftOut), std::string::npos) << said.substr(said.size() - 400);
    // One line of output for each bad line at loading, plus one for the lines left out at saving.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), static_cast<long>(text.size() / 4001) + 1);

    Captured again;
    const SettingsStore reread = loadSettings(folder, again.file);
    // Silence proves two things: the saved file is within the size limit, and the kept lines are
    // now comments instead of errors.
    EXPECT_EQ(again.text(), "") << "what the game wrote, it reads back";
    EXPECT_EQ(reread.settings.musicVolume, 90);
}

}  // namespace
}  // namespace quorvel::app
