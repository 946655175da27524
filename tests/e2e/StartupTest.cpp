// The game binary from the console to the first frames: both questions, the
// full-screen window with the home screen over the scene cleared to the
// deep-space blue, and a clean exit with Escape or the window's close
// request, whatever the player answered.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "GameSession.h"

namespace quorvel::testing {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// In wireframe the sky box is only lines, so the clear colour fills the
// screen between them.
bool clearColourFillsTheScreen(const Screenshot& shot) {
    return shot.width == kWidth && shot.count(0, 0, kWidth, kHeight, kClearColour, 2) > kWidth * kHeight / 2;
}

class StartupTest : public GameSession {
protected:
    void expectClearColourBetweenWireframeLines() {
        press("F3", 0);
        const Screenshot shot = lookUntil(clearColourFillsTheScreen);
        EXPECT_TRUE(clearColourFillsTheScreen(shot))
            << "clear-colour pixels: " << shot.count(0, 0, shot.width, shot.height, kClearColour, 2);
    }
};

TEST_F(StartupTest, AsksBothQuestionsShowsTheHomeScreenAndEndsWithEscape) {
    auto game = start();
    // The gauge in the lower right is drawn once the world is up.
    const auto gaugeDrawn = [](const Screenshot& s) {
        return s.width == kWidth && s.brightest(1070, 580, 1205, 710) > 300;
    };
    const Screenshot home = lookUntil(gaugeDrawn);
    EXPECT_TRUE(gaugeDrawn(home));
    // The scene covers the clear colour: the sky box fills the screen.
    EXPECT_LT(home.count(0, 0, kWidth, kHeight, kClearColour, 2), kWidth * kHeight / 100);
    expectClearColourBetweenWireframeLines();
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

TEST_F(StartupTest, StopsOnTheTerminationSignalLikeAnyConsoleProgram) {
    auto game = start();
    game->sendSignal(SIGTERM);
    game->waitForExit(10);
    EXPECT_FALSE(game->running()) << "the sound library must not swallow the signal";
}

TEST(StartupFailure, WithoutADisplaySaysSoAndExitsWithMinusOneWithoutWaiting) {
    GameProcess game("", "1280\n720\n", sourceDirectory());
    EXPECT_EQ(game.waitForExit(20), 255);
    const std::string output = game.output();
    EXPECT_EQ(output.rfind("Enter width: Enter height: ", 0), 0u) << output;
    EXPECT_NE(output.find("Failed to init glfw\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("Press Enter"), std::string::npos) << "no wait without a person at the console";
}

// How portable bundles start a program: through the dynamic loader, which
// then is the process's executable. The game starts all the same, in that
// one process, and answers as it does when started directly.
TEST(StartupThroughTheLoader, PrintsTheGamesVersionLine) {
    const std::string loader = "/lib64/ld-linux-x86-64.so.2";
    if (!std::filesystem::exists(loader)) GTEST_SKIP() << "no " << loader << " on this system";
    GameLaunch direct;
    direct.arguments = {"--version"};
    GameProcess plain("", "", sourceDirectory(), direct);
    ASSERT_EQ(plain.waitForExit(20), 0) << plain.output();
    const std::string versionLine = plain.output();
    ASSERT_EQ(versionLine.rfind("quorvel ", 0), 0u) << versionLine;

    GameLaunch throughLoader;
    throughLoader.binary = loader;
    throughLoader.arguments = {gameBinary().string(), "--version"};
    throughLoader.environment = {{"GLIBC_TUNABLES", ""}};
    GameProcess game("", "", sourceDirectory(), throughLoader);
    EXPECT_EQ(game.waitForExit(20), 0) << game.output();
    EXPECT_EQ(game.output(), versionLine);
}

struct BadAnswer {
    const char* name;
    const char* input;
    bool announcesFallback;
};

void PrintTo(const BadAnswer& answer, std::ostream* out) { *out << answer.name; }

class BadConsoleAnswerTest : public StartupTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(BadConsoleAnswerTest, StillGivesARunningGameThatEndsWithEscape) {
    const BadAnswer& answer = GetParam();
    auto game = start(answer.input);
    expectClearColourBetweenWireframeLines();
    press("Escape", 0);
    EXPECT_EQ(game->waitForExit(30), 0) << game->output();
    const bool announced = game->output().find("using the screen's") != std::string::npos;
    EXPECT_EQ(announced, answer.announcesFallback) << game->output();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BadConsoleAnswerTest,
    ::testing::Values(BadAnswer{"Letters", "abc\n720\n", true}, BadAnswer{"EmptyLine", "\n720\n", true},
                      BadAnswer{"Negative", "-5\n720\n", true}, BadAnswer{"Huge", "99999999\n720\n", true},
                      BadAnswer{"TrailingGarbage", " 1280xyz\n720\n", false},
                      BadAnswer{"ClosedInput", "", true}),
    [](const ::testing::TestParamInfo<BadAnswer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel::testing
