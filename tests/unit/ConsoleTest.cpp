// The two console questions: atoi-style answers, who can answer them, and
// what happens to answers that could not open a window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "app/start/EntryPoint.h"
#include "platform/Console.h"

namespace quorvel {
namespace {

// Blanks and one sign may lead the digits, and reading stops at the first other character, so "
// 1280xyz" gives 1280. Text with no digits gives 0, the same value as a typed 0. Numbers too long
// for an int must clamp to INT_MAX or INT_MIN, a case the C standard leaves undefined for atoi
// itself.
TEST(LeadingInteger, ReadsLikeAtoi) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"1280\n", 1280}, {" 1280xyz\n", 1280}, {"\t 720", 720}, {"+7", 7},
        {"-5\n", -5},     {"abc\n", 0},         {"\n", 0},      {"", 0},
        {"99999999\n", 99999999},
        {"99999999999999999999\n", INT_MAX}, {"-99999999999999999999\n", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::leadingInteger(c.text), c.value) << c.text;
}

// Holds both ends of a console in memory, so a test can supply the typed lines and read back the
// prompts without a terminal.
struct ConsoleSession {
    // The stream reads from the member, not from the argument, which may be a temporary that is
    // gone after the constructor. Passing the size keeps NUL bytes inside the input.
    explicit ConsoleSession(const std::string& input)
        : buffer(input), in(fmemopen(buffer.data(), buffer.size(), "r")), out(open_memstream(&written, &size)) {}
    // The output stream is closed before the free, because closing still writes to the buffer;
    // after that the buffer is the caller's to release.
    ~ConsoleSession() {
        std::fclose(in);
        std::fclose(out);
        std::free(written);
    }
    // The pointer and size are brought up to date only by a flush or a close, and a later write
    // may move the buffer, so this flushes first and returns a copy.
    std::string output() {
        std::fflush(out);
        return std::string(written, size);
    }

    // Members are initialised in this order: the buffer must exist before the stream that reads
    // it, and the pointer and size must have their defaults before open_memstream is given their
    // addresses, or the defaults would overwrite what it stored.
    std::string buffer;
    std::FILE* in;
    char* written = nullptr;
    size_t size = 0;
    std::FILE* out;
};

TEST(AskNumber, WritesThePromptAndReadsOneLinePerQuestion) {
    ConsoleSession console("1280\n720\n");
    const auto width = platform::askNumber("Enter width: ", console.in, console.out);
    const auto height = platform::askNumber("Enter height: ", console.in, console.out);
    EXPECT_EQ(width.value, 1280);
    EXPECT_EQ(height.value, 720);
    EXPECT_FALSE(height.endOfInput);
    // The prompts run together because the newline that ends an answer is part of the input and is
    // not echoed to the output.
    EXPECT_EQ(console.output(), "Enter width: Enter height: ");
}

TEST(AskNumber, AnOverlongLineDoesNotSpillIntoTheNextAnswer) {
    // The first line is 403 digits long. Whatever does not fit the kept text must still be
    // consumed up to the newline, or the second question would read leftover nines instead of 600.
    ConsoleSession console("800" + std::string(400, '9') + "\n600\n");
    platform::askNumber("Enter width: ", console.in, console.out);
    EXPECT_EQ(platform::askNumber("Enter height: ", console.in, console.out).value, 600);
}

TEST(AskNumber, EndOfInputBeforeALineIsReported) {
    ConsoleSession console("1024");  // a last line without newline still counts
    const auto width = platform::askNumber("Enter width: ", console.in, console.out);
    const auto height = platform::askNumber("Enter height: ", console.in, console.out);
    EXPECT_EQ(width.value, 1024);
    EXPECT_FALSE(width.endOfInput);
    // A value of 0 also comes from unreadable text, so the flag is what tells a missing answer
    // from a bad one.
    EXPECT_EQ(height.value, 0);
    EXPECT_TRUE(height.endOfInput);
}

TEST(AskNumber, HostileLinesEndWhereTheyShouldAndNeverTakeTheNextAnswer) {
    // Each input holds a first line and then "600\n"; the first answer must
    // read as given and the second must always be 600.
    const struct {
        const char* name;
        // Lines holding a NUL are built with an explicit length, since a plain literal would be
        // cut there: "\0" "1280\n" is 1 + 4 + 1 = 6 bytes. The literals are split so that the
        // digits after \0 are not taken into the octal escape.
        std::string firstLine;
        int firstValue;
    } cases[] = {
        {"NUL at the start", std::string("\0" "1280\n", 6), 0},
        {"NUL after the number", std::string("1280\0" "999\n", 9), 1280},
        {"NUL past the kept text", std::string(300, ' ') + std::string("\0" "7\n", 3), 0},
        {"Windows line ending", "1280\r\n", 1280},
        {"carriage return only", "\r\n", 0},
        {"a megabyte of nines", std::string(1 << 20, '9') + "\n", INT_MAX},
        {"a megabyte of spaces, then a number", std::string(1 << 20, ' ') + "5\n", 0},
    };
    for (const auto& c : cases) {
        ConsoleSession console(c.firstLine + "600\n");
        const auto width = platform::askNumber("Enter width: ", console.in, console.out);
        const auto height = platform::askNumber("Enter height: ", console.in, console.out);
        EXPECT_EQ(width.value, c.firstValue) << c.name;
        EXPECT_FALSE(width.endOfInput) << c.name;
        EXPECT_EQ(height.value, 600) << c.name;
        EXPECT_FALSE(height.endOfInput) << c.name;
    }
}

// A person at a terminal and a script's pipe or file answer; the desktop
// menu's /dev/null, a folder or no descriptor at all do not.
TEST(AnswersCanBeRead, OnATerminalAPipeASocketOrAFileButNotOnANullDevice) {
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    // The other side can be opened only after grantpt and unlockpt. O_NOCTTY keeps it from
    // becoming the test's controlling terminal.
    const int terminalSide = ::open(ptsname(terminal), O_RDWR | O_NOCTTY);
    int pipeEnds[2], socketEnds[2];
    // Nothing is written to the pipe or the socket and their far ends stay open, so a check that
    // tried to read from them would block.
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, socketEnds), 0);
    std::FILE* file = std::tmpfile();
    const int nullDevice = ::open("/dev/null", O_RDONLY);
    const int folder = ::open("/", O_RDONLY | O_DIRECTORY);
    // A number that was just valid and is now unused. Nothing may open a descriptor before the
    // check, or the number could be handed out again.
    int closed = ::dup(nullDevice);
    ::close(closed);

    const struct {
        const char* what;
        int descriptor;
        bool answers;
    } cases[] = {
        {"a terminal", terminalSide, true},       {"a pipe", pipeEnds[0], true},
        {"a socket", socketEnds[0], true},        {"a file", ::fileno(file), true},
        {"/dev/null", nullDevice, false},         {"a folder", folder, false},
        {"a closed descriptor", closed, false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::answersCanBeRead(c.descriptor), c.answers) << c.what;

    // The closed number is left out, and the temporary file's descriptor goes with its fclose.
    for (int fd : {terminalSide, terminal, pipeEnds[0], pipeEnds[1], socketEnds[0], socketEnds[1], nullDevice, folder})
        ::close(fd);
    std::fclose(file);
}

TEST(ResolveScreenDimension, KeepsAnswersWithinTheBoundAndFallsBackToTheScreenOtherwise) {
    const app::DimensionBound screen{1920, "the screen's current mode"};
    const app::DimensionBound viewport{16384, "GL's largest viewport"};
    const app::DimensionBound tinyViewport{1024, "GL's largest viewport"};
    const struct {
        int answer;
        bool endOfInput;
        app::DimensionBound bound;
        // An answer over the bound becomes the smaller of the screen's size and the bound: 5000
        // gives 1920 when the bound is 16384 and the screen bounds it no further, but 1024 when
        // the bound is 1024.
        int expected;
        const char* notice;  // what the one-line notice must say; "" for none
    } cases[] = {
        {1280, false, screen, 1280, ""},
        {1920, false, screen, 1920, ""},
        {1, false, screen, 1, ""},
        {1921, false, screen, 1920, "may be at most 1920 (the screen's current mode); using the screen's 1920.\n"},
        {INT_MAX, false, screen, 1920, "at most 1920 (the screen's current mode)"},
        {99999999, false, viewport, 1920, "at most 16384 (GL's largest viewport); using the screen's 1920.\n"},
        {5000, false, viewport, 5000, ""},
        {5000, false, tinyViewport, 1024, "at most 1024 (GL's largest viewport); using 1024.\n"},
        {0, false, screen, 1920, "must be a positive number; using the screen's 1920"},
        {-5, false, screen, 1920, "must be a positive number; using the screen's 1920"},
        {INT_MIN, false, viewport, 1920, "must be a positive number; using the screen's 1920"},
        {0, true, screen, 1920, "No width given; using the screen's 1920"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStdout();
        // The 1920 passed here is the screen's own size, the fallback, and is separate from the
        // bound in the viewport rows. Each capture must be ended before the next begins.
        EXPECT_EQ(app::resolveScreenDimension("width", c.answer, c.endOfInput, 1920, c.bound), c.expected)
            << c.answer;
        const std::string said = ::testing::internal::GetCapturedStdout();
        // An accepted answer must print nothing at all, so the empty case needs an exact
        // comparison; a search for "" would match any text.
        if (*c.notice == '\0') {
            EXPECT_EQ(said, "") << c.answer;
        } else {
            EXPECT_NE(said.find(c.notice), std::string::npos) << c.answer << ": " << said;
            // One line; at the end of input a newline first ends the prompt's line.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.endOfInput ? 2 : 1) << said;
        }
    }
}

TEST(ScreenBounds, FullScreenIsHeldToTheMonitorAndAWindowToTheViewport) {
    const auto full = app::screenBounds(true, 1920, 1080, 16384, 16384);
    EXPECT_EQ(full.width.maximum, 1920);
    EXPECT_EQ(full.height.maximum, 1080);
    // The two viewport sizes differ here so that a mix-up of width and height would show.
    const auto window = app::screenBounds(false, 1920, 1080, 16384, 8192);
    EXPECT_EQ(window.width.maximum, 16384);
    EXPECT_EQ(window.height.maximum, 8192);
    // Without a viewport answer a window keeps to the monitor; without a
    // monitor the viewport is all there is; with neither, no bound.
    EXPECT_EQ(app::screenBounds(false, 1920, 1080, 0, 0).width.maximum, 1920);
    EXPECT_EQ(app::screenBounds(true, 0, 0, 16384, 16384).height.maximum, 16384);
    EXPECT_EQ(app::screenBounds(true, 0, 0, 0, 0).width.maximum, INT_MAX);
    // The accepted range is 1 to the maximum, both included: with 1920 as the maximum, 1920 passes
    // and 1921 does not.
    for (const int value : {0, -1, INT_MIN, 1921}) EXPECT_TRUE(app::outsideBound(value, full.width)) << value;
    for (const int value : {1, 1920}) EXPECT_FALSE(app::outsideBound(value, full.width)) << value;
}

}  // namespace
}  // namespace quorvel
