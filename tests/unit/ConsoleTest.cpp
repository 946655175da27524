// The two console questions: atoi-style answers, and what happens to answers
// that could not open a window.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "app/EntryPoint.h"
#include "platform/Console.h"

namespace quorvel {
namespace {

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

struct ConsoleSession {
    explicit ConsoleSession(const std::string& input)
        : buffer(input), in(fmemopen(buffer.data(), buffer.size(), "r")), out(open_memstream(&written, &size)) {}
    ~ConsoleSession() {
        std::fclose(in);
        std::fclose(out);
        std::free(written);
    }
    std::string output() {
        std::fflush(out);
        return std::string(written, size);
    }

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
    EXPECT_EQ(console.output(), "Enter width: Enter height: ");
}

TEST(AskNumber, AnOverlongLineDoesNotSpillIntoTheNextAnswer) {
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
    EXPECT_EQ(height.value, 0);
    EXPECT_TRUE(height.endOfInput);
}

TEST(ResolveScreenDimension, KeepsPositiveAnswersAndFallsBackToTheScreenOtherwise) {
    const struct {
        int answer;
        bool endOfInput;
        int expected;
    } cases[] = {{1280, false, 1280}, {99999999, false, 99999999}, {0, false, 1920},
                 {-5, false, 1920},   {0, true, 1920}};
    for (const auto& c : cases) {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(app::resolveScreenDimension("width", c.answer, c.endOfInput, 1920), c.expected);
        const std::string said = ::testing::internal::GetCapturedStdout();
        if (c.answer > 0)
            EXPECT_EQ(said, "");
        else
            EXPECT_NE(said.find("using the screen's 1920"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace quorvel
