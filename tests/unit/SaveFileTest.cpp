// The one save path for a player's files: a whole file in, a whole file out,
// a damaged file set aside under a name that says when, and the XDG folders.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/PlayerFolders.h"
#include "platform/ReadFile.h"
#include "platform/SaveFile.h"
#include "support/Fixtures.h"

namespace quorvel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;

// Exercises saving, setting aside and reading back against real files in a scratch folder that
// each test makes for itself. Saving and folder making report failure through their results, and
// moving aside and reading through an error string, so the tests check both the outcome and what
// is left on disk. contentsOf() reads with a plain stream, which keeps the checks independent of
// the reader under test. The last test works on strings alone and touches no folder.
std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SaveFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    ScratchDirectory scratch;
    const fs::path file = scratch.path() / "settings.conf";
    ASSERT_TRUE(saveFileAtomically(file, "width = 800\n").saved);
    ASSERT_TRUE(saveFileAtomically(file, "w").saved);  // shorter: nothing of the old text stays
    EXPECT_EQ(contentsOf(file), "w");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(scratch.path())) ++entries;
    // A temporary file forgotten by either save would show up as a second entry.
    EXPECT_EQ(entries, 1);
}

TEST(SaveFile, AnUnwritableFolderIsAnErrorThatNamesTheFileAndKeepsTheOld) {
    ScratchDirectory scratch;
    const fs::path missing = scratch.path() / "no-such-folder" / "records.txt";
    const SaveResult result = saveFileAtomically(missing, "x");
    EXPECT_FALSE(result.saved);
    EXPECT_NE(result.error.find(missing.string()), std::string::npos) << result.error;

    const fs::path file = scratch.path() / "records.txt";
    ASSERT_TRUE(saveFileAtomically(file, "old").saved);
    // The path treats a regular file as a folder, which fails even for root, where a test built on
    // permissions would not.
    EXPECT_FALSE(saveFileAtomically(file / "inside", "new").saved);
    EXPECT_EQ(contentsOf(file), "old");
}

TEST(SaveFile, MakeFolderMakesParentsAndRefusesAFileInTheWay) {
    ScratchDirectory scratch;
    // An empty string means success; anything else is the error text. A folder that already exists
    // counts as success, so callers need not look first.
    EXPECT_EQ(makeFolder(scratch.path() / "a" / "b" / "quorvel"), "");
    EXPECT_TRUE(fs::is_directory(scratch.path() / "a" / "b" / "quorvel"));
    EXPECT_EQ(makeFolder(scratch.path() / "a" / "b" / "quorvel"), "");  // already there
    scratch.write("plain", "a file");
    EXPECT_NE(makeFolder(scratch.path() / "plain"), "");
    EXPECT_NE(makeFolder(scratch.path() / "plain" / "under"), "");
}

TEST(SaveFile, ADamagedFileIsMovedAsideUnderADatedNameNeverOverwritingAnother) {
    ScratchDirectory scratch;
    const fs::path file = scratch.path() / "records.txt";
    const std::time_t when = 1797271200;  // 2026-12-14 18:00:00 UTC
    EXPECT_EQ(damagedName(file, when).filename().string(), "records.txt.damaged-20261214T180000Z");
    // Both rounds use the same time, so the second name collides with the first. The earlier copy
    // must survive, and the later one gets -2 at its end.
    for (const char* text : {"first", "second"}) {
        scratch.write("records.txt", text);
        std::string error;
        const fs::path aside = moveAside(file, when, error);
        ASSERT_FALSE(aside.empty()) << error;
        EXPECT_EQ(contentsOf(aside), text);
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(contentsOf(damagedName(file, when)), "first");
    EXPECT_EQ(contentsOf(damagedName(file, when).string() + "-2"), "second");
}

TEST(SaveFile, ReadWholeFileTellsAMissingFileFromAnUnreadableOne) {
    ScratchDirectory scratch;
    std::string text, error;
    bool missing = false;
    EXPECT_FALSE(readWholeFile(scratch.path() / "none", text, missing, error));
    EXPECT_TRUE(missing);
    EXPECT_FALSE(readWholeFile(scratch.path(), text, missing, error));  // a folder
    // The call before left this flag true, so the reader has to clear it itself when the path
    // exists but cannot be read.
    EXPECT_FALSE(missing);
    scratch.write("big", std::string(3000, 'x'));
    // The last argument caps the size: 3000 bytes against 1024 is refused, while the default limit
    // in the next call lets the same file through.
    EXPECT_FALSE(readWholeFile(scratch.path() / "big", text, missing, error, 1024));
    EXPECT_TRUE(readWholeFile(scratch.path() / "big", text, missing, error));
    EXPECT_EQ(text.size(), 3000u);
}

TEST(PlayerFolders, FollowTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<fs::path> expected;
    };
    // An XDG value counts when it is an absolute path. Unset, empty and relative values all fall
    // back to the home folder, and with no usable home either there is no folder at all. The last
    // case shows that home is not needed when XDG is good.
    const Case cases[] = {
        {"/x/config", "/home/p", fs::path("/x/config/quorvel")},
        {nullptr, "/home/p", fs::path("/home/p/.config/quorvel")},
        {"", "/home/p", fs::path("/home/p/.config/quorvel")},
        {"relative/dir", "/home/p", fs::path("/home/p/.config/quorvel")},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
        {"/x/config", nullptr, fs::path("/x/config/quorvel")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(playerFolder(c.xdg, c.home, ".config"), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace quorvel::platform
