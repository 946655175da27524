// The one reader of a player's files: a regular file is read whole within
// its limit; anything else is refused by name and kind without waiting, and
// a file over the limit without being read.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/ReadFile.h"
#include "support/Fixtures.h"

namespace quorvel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;

TEST(ReadFile, ReadsARegularFileAndTellsAMissingOneFromAnUnreadableOne) {
    ScratchDirectory scratch;
    std::string text, error;
    bool missing = false;
    EXPECT_FALSE(readWholeFile(scratch.path() / "none", text, missing, error));
    EXPECT_TRUE(missing);
    EXPECT_EQ(error.rfind("cannot read " + (scratch.path() / "none").string() + ": ", 0), 0u) << error;

    scratch.write("settings.conf", "mute = true\n");
    EXPECT_TRUE(readWholeFile(scratch.path() / "settings.conf", text, missing, error));
    EXPECT_EQ(text, "mute = true\n");
}

TEST(ReadFile, AnythingButARegularFileIsRefusedByKindWithoutWaiting) {
    ScratchDirectory scratch;
    const fs::path fifo = scratch.path() / "records.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        fs::path path;
        const char* kind;
    };
    const Case cases[] = {
        {fifo, "a FIFO"},  // no writer: a blocking open would wait for ever
        {scratch.path(), "a folder"},
        {"/dev/zero", "a character device"},
    };
    for (const Case& c : cases) {
        std::string text, error;
        bool missing = true;
        EXPECT_FALSE(readWholeFile(c.path, text, missing, error)) << c.path;
        EXPECT_FALSE(missing);
        EXPECT_EQ(error, "cannot read " + c.path.string() + ": " + c.kind + ", not a regular file");
        RegularFile file;
        std::string reason;
        EXPECT_FALSE(file.open(c.path, reason, missing)) << c.path;
        EXPECT_EQ(reason, std::string(c.kind) + ", not a regular file");
    }
}

TEST(ReadFile, AFileOverTheLimitIsRefusedBeforeItIsRead) {
    ScratchDirectory scratch;
    // A gigabyte that takes no room: reading it would take seconds.
    const fs::path huge = scratch.path() / "best.track";
    const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(1) << 30), 0);
    ::close(fd);
    std::string text, error;
    bool missing = false;
    EXPECT_FALSE(readWholeFile(huge, text, missing, error, 4u << 20));
    EXPECT_EQ(error, "cannot read " + huge.string() + ": larger than 4 MB");
    EXPECT_FALSE(readWholeFile(huge, text, missing, error, 1000));
    EXPECT_EQ(error, "cannot read " + huge.string() + ": larger than 1000 bytes");
    EXPECT_TRUE(text.empty());

    scratch.write("exact", std::string(1000, 'x'));
    EXPECT_TRUE(readWholeFile(scratch.path() / "exact", text, missing, error, 1000)) << error;
}

}  // namespace
}  // namespace quorvel::platform
