// The game binary from the console to the first frames: both questions, the
// full-screen window with the home screen over the scene cleared to the
// deep-space blue, and a clean exit with Escape or the window's close
// request, whatever the player answered.
#include <gtest/gtest.h>

#include <string>

#include "GameSession.h"

namespace quorvel::testing {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// In wireframe the sky box is only lines, so the clear colour fills the
// screen between them.
void expectClearColourBetweenWireframeLines(const Screenshot& shot) {
    ASSERT_EQ(shot.width, kWidth);
    const int clear = shot.count(0, 0, kWidth, kHeight, kClearColour, 2);
    EXPECT_GT(clear, kWidth * kHeight / 2) << "clear-colour pixels: " << clear;
}

using StartupTest = GameSession;

TEST_F(StartupTest, AsksBothQuestionsShowsTheHomeScreenAndEndsWithEscape) {
    auto game = start();
    const Screenshot home = look();
    // The scene covers the clear colour: the sky box fills the screen.
    EXPECT_LT(home.count(0, 0, kWidth, kHeight, kClearColour, 2), kWidth * kHeight / 100);
    // The gauge in the lower right and the home screen's title are drawn.
    EXPECT_GT(home.brightest(1070, 580, 1205, 710), 300);
    press("F3");
    expectClearColourBetweenWireframeLines(look());
    EXPECT_TRUE(game->running());
    press("Escape", 0);
    EXPECT_EQ(game->waitForExit(30), 0) << game->output();
    EXPECT_EQ(game->output().rfind("Enter width: Enter height: ", 0), 0u) << game->output();
}

TEST_F(StartupTest, EndsCleanlyWhenTheWindowIsClosed) {
    auto game = start();
    EXPECT_TRUE(display.requestClose("quorvel"));
    EXPECT_EQ(game->waitForExit(30), 0) << game->output();
}

TEST(StartupFailure, WithoutADisplaySaysSoAndExitsWithMinusOneWithoutWaiting) {
    GameProcess game("", "1280\n720\n", sourceDirectory());
    EXPECT_EQ(game.waitForExit(20), 255);
    const std::string output = game.output();
    EXPECT_EQ(output.rfind("Enter width: Enter height: ", 0), 0u) << output;
    EXPECT_NE(output.find("Failed to init glfw\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("Press Enter"), std::string::npos) << "no wait without a person at the console";
}

struct BadAnswer {
    const char* name;
    const char* input;
    bool announcesFallback;
};

void PrintTo(const BadAnswer& answer, std::ostream* out) { *out << answer.name; }

class BadConsoleAnswerTest : public GameSession, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(BadConsoleAnswerTest, StillGivesARunningGameThatEndsWithEscape) {
    const BadAnswer& answer = GetParam();
    auto game = start(answer.input);
    press("F3");
    expectClearColourBetweenWireframeLines(look());
    press("Escape", 0);
    EXPECT_EQ(game->waitForExit(30), 0) << game->output();
    const bool announced = game->output().find("using the screen's") != std::string::npos;
    EXPECT_EQ(announced, answer.announcesFallback) << game->output();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BadConsoleAnswerTest,
    ::testing::Values(BadAnswer{"Letters", "abc\n720\n", true}, BadAnswer{"EmptyLine", "\n720\n", true},
                      BadAnswer{"Negative", "-5\n720\n", true}, BadAnswer{"Huge", "99999999\n720\n", false},
                      BadAnswer{"TrailingGarbage", " 1280xyz\n720\n", false},
                      BadAnswer{"ClosedInput", "", true}),
    [](const ::testing::TestParamInfo<BadAnswer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel::testing
