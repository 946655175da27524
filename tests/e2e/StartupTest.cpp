// The game binary from the console to the first frames: both questions, the
// full-screen window with the home screen over the scene cleared to the
// deep-space blue, and a clean exit with Escape or the window's close
// request, whatever the player answered. The answers are asked once: the
// next start opens the window they gave without a question, and a start
// with no one at the console (the desktop menu's) asks nothing at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "GameSession.h"
#include "app/data/SettingsText.h"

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

// The window's size as the X server has it, e.g. "800x600".
std::string windowGeometry(const VirtualDisplay& display) {
    const auto out = display.run("xdotool search --name '^quorvel$' getwindowgeometry");
    if (!out) return "";
    const auto at = out->find("Geometry: ");
    return at == std::string::npos ? "" : out->substr(at + 10, out->find('\n', at) - at - 10);
}

struct FirstStart {
    const char* name;
    const char* fileBefore;  // nullptr: no settings file
    const char* answers;
    int keptWidth, keptHeight;  // pixels, as the window got them
};

void PrintTo(const FirstStart& start, std::ostream* out) { *out << start.name; }

class StartupAnswersTest : public StartupTest, public ::testing::WithParamInterface<FirstStart> {
protected:
    std::filesystem::path configFolder() const { return scratch.path() / "config"; }
    std::filesystem::path settingsFile() const { return configFolder() / "quorvel" / "settings.conf"; }

    // One start in this test's settings folder, up to the home screen, then Escape.
    std::string startAndQuit(const std::string& consoleInput, std::string& geometry) {
        GameLaunch launch;
        launch.environment = {{"XDG_CONFIG_HOME", configFolder().string()}};
        GameProcess game(display, consoleInput, sourceDirectory(), launch);
        EXPECT_TRUE(display.waitForWindow("quorvel", 60)) << game.output();
        pause(3.0);
        geometry = windowGeometry(display);
        press("Escape", 0);
        EXPECT_EQ(game.waitForExit(30), 0) << game.output();
        return game.output();
    }
};

TEST_P(StartupAnswersTest, AsksBothQuestionsKeepsTheWindowsSizeAndTheNextStartAsksNothing) {
    const FirstStart& c = GetParam();
    if (c.fileBefore) scratch.write("config/quorvel/settings.conf", c.fileBefore);
    const std::string kept = std::to_string(c.keptWidth) + "x" + std::to_string(c.keptHeight);

    std::string geometry;
    const std::string first = startAndQuit(c.answers, geometry);
    EXPECT_EQ(first.rfind("Enter width: Enter height: ", 0), 0u) << first;
    EXPECT_EQ(geometry, kept);
    EXPECT_EQ(first.find("quorvel:"), std::string::npos) << "nothing to say about the settings\n" << first;
    const std::string saved = readFile(settingsFile());
    const app::SettingsRead read = app::parseSettings(saved);
    EXPECT_TRUE(read.problems.empty()) << saved;
    EXPECT_EQ(read.settings.width, c.keptWidth) << saved;
    EXPECT_EQ(read.settings.height, c.keptHeight) << saved;
    if (c.fileBefore) {
        EXPECT_EQ(saved.rfind(c.fileBefore, 0), 0u) << "the player's lines kept first\n" << saved;
    }

    // Input that would be read were anything asked: it ends at once, which
    // a question would report ("No width given").
    const std::string second = startAndQuit("", geometry);
    EXPECT_EQ(second.find("Enter"), std::string::npos) << second;
    EXPECT_EQ(second.find("given"), std::string::npos) << second;
    EXPECT_EQ(geometry, kept);
    EXPECT_EQ(readFile(settingsFile()), saved) << "nothing more written";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, StartupAnswersTest,
    ::testing::Values(FirstStart{"FullScreenWithoutAFile", nullptr, "1280\n720\n", 1280, 720},
                      FirstStart{"InAWindow", "# mine\nfullscreen = false\n", "800\n600\n", 800, 600},
                      // Wider than GL can draw: the screen's width was used, and is kept.
                      FirstStart{"AWidthReplacedByTheScreens", "fullscreen = false\n", "99999\n600\n", 1280, 600}),
    [](const ::testing::TestParamInfo<FirstStart>& info) { return std::string(info.param.name); });

// As the desktop menu starts a game: /dev/null for standard input. Nothing
// is asked or said, the window takes the screen's own size, and with no
// answer there is nothing to keep.
TEST(StartupWithNoOneAtTheConsole, AsksNothingAndOpensAtTheScreensSize) {
    VirtualDisplay display(1024, 768);
    ASSERT_TRUE(display.ready());
    ScratchDirectory config;
    GameLaunch launch;
    launch.standardInput = "/dev/null";
    launch.environment = {{"XDG_CONFIG_HOME", config.path().string()}};
    GameProcess game(display, "", sourceDirectory(), launch);
    ASSERT_TRUE(display.waitForWindow("quorvel", 60)) << game.output();
    ::usleep(3000000);
    EXPECT_EQ(windowGeometry(display), "1024x768");
    EXPECT_TRUE(display.key("Escape"));
    EXPECT_EQ(game.waitForExit(30), 0) << game.output();
    EXPECT_EQ(game.output(), "") << "no question, no notice";
    EXPECT_FALSE(std::filesystem::exists(config.path() / "quorvel")) << "nothing written";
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
