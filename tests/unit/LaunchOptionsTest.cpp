/*
 * Checks how the command line becomes a LaunchParse and how that is carried out. Argument lists
 * are built as a C argv and parsed into an action, a set of options and, for misuse, a reason.
 * Most tests stop at that result. The handling tests pass it on to handleLaunchOptions with memory
 * or device files as output, then read the printed text and the exit status, where no status means
 * the game should start.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/start/LaunchOptions.h"

using quorvel::app::LaunchAction;
using quorvel::app::LaunchParse;
using quorvel::app::parseLaunchOptions;

namespace {

// All strings are stored before the first pointer is taken, since a later insertion could move
// them and leave argv dangling. They are gone on return, so the result must not point into them.
LaunchParse parse(std::initializer_list<const char*> arguments) {
    std::vector<std::string> storage{"quorvel"};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    return parseLaunchOptions(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(LaunchOptions, NoOptionsRunsWithEverythingUnset) {
    const LaunchParse p = parse({});
    EXPECT_EQ(p.action, LaunchAction::Run);
    // The sizes are optional values, so this asks whether one was given at all, which differs from
    // a given 0.
    EXPECT_FALSE(p.options.width);
    EXPECT_FALSE(p.options.height);
    EXPECT_FALSE(p.options.windowed);
    EXPECT_FALSE(p.options.demo);
    EXPECT_TRUE(p.options.replayFile.empty());
}

TEST(LaunchOptions, SizesAndFlagsInBothSpellings) {
    const LaunchParse p = parse({"--width", "800", "--height=600", "--windowed", "--data", "/opt/q",
                                 "--screenshots=shots", "--demo"});
    ASSERT_EQ(p.action, LaunchAction::Run) << p.reason;
    EXPECT_EQ(*p.options.width, 800);
    EXPECT_EQ(*p.options.height, 600);
    EXPECT_TRUE(p.options.windowed);
    EXPECT_TRUE(p.options.demo);
    EXPECT_EQ(p.options.dataDir, "/opt/q");
    EXPECT_EQ(p.options.screenshotsDir, "shots");
}

TEST(LaunchOptions, OutOfRangeSizesAreKeptForTheBoundsToJudge) {
    // Zero, negatives and huge numbers are whole numbers: the size bounds
    // decide what they become, as they do for console answers.
    EXPECT_EQ(*parse({"--width", "0"}).options.width, 0);
    EXPECT_EQ(*parse({"--width", "-5"}).options.width, -5);
    // A number too large for an int is held at the largest one, 2147483647, and is not refused as
    // misuse.
    EXPECT_EQ(*parse({"--width", "99999999999999"}).options.width, 2147483647);
}

TEST(LaunchOptions, HelpAndVersionWinOverEverythingElse) {
    EXPECT_EQ(parse({"--help"}).action, LaunchAction::Help);
    EXPECT_EQ(parse({"--width", "5", "--help"}).action, LaunchAction::Help);
    EXPECT_EQ(parse({"--version"}).action, LaunchAction::Version);
}

TEST(LaunchOptions, MisuseNamesTheReason) {
    struct Case {
        std::vector<const char*> args;
        const char* reasonPart;
    };
    // A number must fill the whole argument, so "12px" fails although it starts with 12. An empty
    // value counts as a missing one, both as a separate argument and after the equals sign. The
    // last two rows are options that are each known but wrong in that combination.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"-x"}, "unknown option"},
        {{"--width"}, "--width needs a value"},
        {{"--width", "12px"}, "--width needs a whole number"},
        {{"--height", "abc"}, "--height needs a whole number"},
        {{"--width", ""}, "--width needs a value"},
        {{"--data="}, "--data needs a value"},
        {{"--windowed=yes"}, "--windowed"},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--timedemo"}, "--timedemo needs --replay"},
        {{"--record", "a", "--replay", "b"}, "cannot be used together"},
    };
    // Repeats the steps of parse(), which takes an initializer list and so cannot be given the
    // vector in a row.
    for (const Case& c : cases) {
        std::vector<std::string> storage{"quorvel"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& s : storage) argv.push_back(s.data());
        const LaunchParse p = parseLaunchOptions(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(p.action, LaunchAction::Misuse) << c.args[0];
        EXPECT_NE(p.reason.find(c.reasonPart), std::string::npos) << p.reason;
    }
}

TEST(LaunchOptions, HandlingPrintsAndGivesTheExitStatus) {
    char buffer[4096] = {};
    std::FILE* out = fmemopen(buffer, sizeof buffer, "w");
    // Both streams are the same file, so usage and error message land in one buffer. The usage
    // must come first, and misuse gives status 2.
    EXPECT_EQ(*quorvel::app::handleLaunchOptions(parse({"--nope"}), "quorvel", out, out), 2);
    // Closing flushes the stream into the buffer, so the text can only be read after this.
    std::fclose(out);
    const std::string text = buffer;
    EXPECT_EQ(text.rfind("Usage: quorvel", 0), 0u);
    EXPECT_NE(text.find("quorvel: unknown option --nope\n"), std::string::npos);
    // An empty result tells the caller to go on and run the game.
    EXPECT_FALSE(quorvel::app::handleLaunchOptions(parse({}), "quorvel"));
}

TEST(LaunchOptions, AnAnswerThatCannotBeWrittenIsAWriteErrorWithStatusOne) {
    for (const char* option : {"--help", "--version"}) {
        // Every write to /dev/full fails with "no space left". A short text first sits in the
        // stream's own buffer, so the handler sees the error only if it flushes before it picks
        // the status.
        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr);
        char buffer[256] = {};
        std::FILE* err = fmemopen(buffer, sizeof buffer, "w");
        EXPECT_EQ(quorvel::app::handleLaunchOptions(parse({option}), "quorvel", full, err), 1) << option;
        std::fclose(err);
        std::fclose(full);
        EXPECT_EQ(std::string(buffer), "quorvel: write error: No space left on device\n") << option;
    }
}

TEST(LaunchOptions, RecordsPrintsTheTableAndNoGhostStartsWithTheGhostHidden) {
    EXPECT_EQ(parse({"--records"}).action, LaunchAction::Records);
    // Help wins here too, although --records is named first.
    EXPECT_EQ(parse({"--records", "--help"}).action, LaunchAction::Help);
    const LaunchParse p = parse({"--no-ghost", "--demo"});
    ASSERT_EQ(p.action, LaunchAction::Run) << p.reason;
    EXPECT_TRUE(p.options.noGhost);
    EXPECT_FALSE(parse({}).options.noGhost);
    // --records is a plain flag, so a value after the equals sign is misuse, as with
    // --windowed=yes.
    EXPECT_EQ(parse({"--records=5"}).action, LaunchAction::Misuse);
}
