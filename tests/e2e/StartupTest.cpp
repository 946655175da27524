// The game binary from the console to the first frames: both questions, the
// full-screen window cleared to the deep-space blue, and a clean exit with
// Escape or the window's close request, whatever the player answered.
#include <gtest/gtest.h>

#include <string>

#include "support/Fixtures.h"
#include "support/Process.h"

namespace quorvel::testing {
namespace {

const Rgb kClearColour{36, 64, 110};  // (0.14, 0.25, 0.43)
constexpr double kStartSeconds = 30;

class GameStartTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(display.ready()) << "Xvfb did not start"; }

    // Starts the game, waits for its window and a few frames, and checks the
    // centre of the screen shows the clear colour.
    std::unique_ptr<GameProcess> startAndLook(const std::string& consoleInput) {
        auto game = std::make_unique<GameProcess>(display, consoleInput, sourceDirectory());
        EXPECT_TRUE(display.waitForWindow("quorvel", kStartSeconds)) << game->output();
        ::usleep(700 * 1000);
        const std::filesystem::path shot = scratch.path() / "screen.png";
        EXPECT_TRUE(display.screenshot(shot));
        const auto centre = pixelAt(shot, 640, 360);
        EXPECT_TRUE(centre.has_value());
        if (centre) {
            EXPECT_TRUE(near(*centre, kClearColour, 2))
                << "centre is (" << centre->r << ", " << centre->g << ", " << centre->b << ")";
        }
        return game;
    }

    VirtualDisplay display;
    ScratchDirectory scratch;
};

TEST_F(GameStartTest, AsksBothQuestionsOpensTheWindowAndEndsWithEscape) {
    auto game = startAndLook("1280\n720\n");
    EXPECT_TRUE(game->running());
    EXPECT_TRUE(display.key("Escape"));
    EXPECT_EQ(game->waitForExit(20), 0) << game->output();
    EXPECT_EQ(game->output().rfind("Enter width: Enter height: ", 0), 0u) << game->output();
}

TEST_F(GameStartTest, EndsCleanlyWhenTheWindowIsClosed) {
    auto game = startAndLook("1280\n720\n");
    EXPECT_TRUE(display.requestClose("quorvel"));
    EXPECT_EQ(game->waitForExit(20), 0) << game->output();
}

TEST(GameStartFailure, WithoutADisplaySaysSoAndExitsWithMinusOneWithoutWaiting) {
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

class BadConsoleAnswerTest : public GameStartTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(BadConsoleAnswerTest, StillGivesARunningGameThatEndsWithEscape) {
    const BadAnswer& answer = GetParam();
    auto game = startAndLook(answer.input);
    EXPECT_TRUE(display.key("Escape"));
    EXPECT_EQ(game->waitForExit(20), 0) << game->output();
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
