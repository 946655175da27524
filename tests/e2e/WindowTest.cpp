// The command line and the window, from outside: a window of the asked size
// without console questions, F11 to full screen and back with the picture
// following each size and the view kept where it was, and the answers to
// --help and to misuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSession.h"
#include "ScreenReading.h"

namespace quorvel::testing {
namespace {

constexpr Rgb kRootBlack{0, 0, 0};

// Pixels of the screen's rectangle that the game did not paint (the bare
// root window of the virtual display is black).
int unpainted(const Screenshot& shot, int x0, int y0, int x1, int y1) { return shot.count(x0, y0, x1, y1, kRootBlack, 0); }

// The gauge's bezel: light grey screws and rim in its corner region.
bool gaugeAround(const Screenshot& shot, int left, int top) {
    return shot.brightest(left, top, left + 100, top + 100) > 300;
}

// Whether the 800 x 600 window fills exactly the top-left corner of the screen.
bool windowOf800x600(const Screenshot& s) {
    return s.width == kScreenWidth && unpainted(s, 0, 0, 800, 600) < 800 * 600 / 4 &&
           unpainted(s, 805, 0, kScreenWidth, kScreenHeight) == (kScreenWidth - 805) * kScreenHeight &&
           unpainted(s, 0, 605, 800, kScreenHeight) == 800 * (kScreenHeight - 605);
}
bool fullScreen(const Screenshot& s) {
    return s.width == kScreenWidth && unpainted(s, 805, 0, kScreenWidth, kScreenHeight) < 1000 &&
           unpainted(s, 0, 605, kScreenWidth, kScreenHeight) < 1000;
}

// The home screen's still scene from its start view, on the 1280x720
// screen: the Earth's blue in the middle, the sun's white disc in the upper
// left, the Moon's grey in the upper right. The same places hold in the
// 960x540 window a full-screen start leaves for, centred on the screen.
int earthPixels(const Screenshot& s) {
    int blue = 0;
    for (int y = 300; y < 400; ++y)
        for (int x = 590; x < 690; ++x) blue += s.at(x, y).b > 140 && s.at(x, y).b > s.at(x, y).r + 40 ? 1 : 0;
    return blue;
}
bool sunUp(const Screenshot& s, int left, int top) {
    return s.count(left, top, left + 100, top + 100, Rgb{255, 255, 255}, 14) > 2000;
}
int moonPixels(const Screenshot& s, int left, int top) {
    int grey = 0;
    for (int y = top; y < top + 50; ++y)
        for (int x = left; x < left + 50; ++x) {
            const Rgb& p = s.at(x, y);
            grey += std::min({p.r, p.g, p.b}) > 100 && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 30 ? 1 : 0;
        }
    return grey;
}
bool homeSceneInFullScreen(const Screenshot& s) {
    return s.width == kScreenWidth && earthPixels(s) > 800 && sunUp(s, 270, 0) && moonPixels(s, 810, 43) > 400;
}
bool homeSceneInWindow(const Screenshot& s) {
    return s.width == kScreenWidth && earthPixels(s) > 600 && sunUp(s, 350, 75) && moonPixels(s, 761, 115) > 250;
}
std::string describeScene(const Screenshot& s) {
    return "earth " + std::to_string(earthPixels(s)) + ", sun " + std::to_string(sunUp(s, 270, 0)) + "/" +
           std::to_string(sunUp(s, 350, 75)) + ", moon " + std::to_string(moonPixels(s, 810, 43)) + "/" +
           std::to_string(moonPixels(s, 761, 115));
}

// The gauge's corner in that window.
constexpr int kWindowGaugeLeft = 885, kWindowGaugeTop = 522;

class WindowTest : public GameSession {
protected:
    std::unique_ptr<GameProcess> startWith(const std::vector<std::string>& arguments) {
        auto game = std::make_unique<GameProcess>(display.name(), "", sourceDirectory(), GameLaunch{gameBinary(), arguments, {}, {}});
        EXPECT_TRUE(display.waitForWindow("quorvel", 60)) << game->output();
        return game;
    }

    // The window's size as the X server has it.
    std::string geometry() {
        const auto out = display.run("xdotool search --name '^quorvel$' getwindowgeometry");
        if (!out) return "";
        const auto at = out->find("Geometry: ");
        return at == std::string::npos ? "" : out->substr(at + 10, out->find('\n', at) - at - 10);
    }
};

TEST_F(WindowTest, SizesOnTheCommandLineGiveAWindowWithoutQuestionsAndF11GoesFullScreenAndBack) {
    auto game = startWith({"--width", "800", "--height", "600", "--windowed"});
    bool up = false;
    Screenshot shot = lookUntil([](const Screenshot& s) { return windowOf800x600(s) && gaugeAround(s, 640, 480); },
                                90, &up);
    ASSERT_TRUE(up) << "unpainted inside: " << unpainted(shot, 0, 0, 800, 600) << "\n" << game->output();
    EXPECT_EQ(geometry(), "800x600");
    EXPECT_EQ(game->output().find("Enter width"), std::string::npos) << game->output();
    EXPECT_EQ(game->output().find("Enter height"), std::string::npos) << game->output();

    press("F11", 0);
    shot = lookUntil([](const Screenshot& s) { return fullScreen(s) && gaugeAround(s, 1066, 577); }, 30, &up);
    EXPECT_TRUE(up) << "unpainted right of the old window: " << unpainted(shot, 805, 0, kScreenWidth, kScreenHeight);
    EXPECT_EQ(geometry(), "1280x720");

    press("F11", 0);
    shot = lookUntil([](const Screenshot& s) { return windowOf800x600(s) && gaugeAround(s, 640, 480); }, 30, &up);
    EXPECT_TRUE(up) << "unpainted right of the window: " << unpainted(shot, 805, 0, kScreenWidth, kScreenHeight);
    EXPECT_EQ(geometry(), "800x600");

    EXPECT_TRUE(game->running());
    press("Escape", 0);
    EXPECT_EQ(game->waitForExit(30), 0) << game->output();
}

// F11 leaves the view where it was, both ways, whether the window has the
// focus (as under a window manager) or not (a bare X server): GLFW places
// no cursor in a window without focus, and puts its locked cursor where the
// real one crossed when the focus comes, and either used to turn the view
// to empty sky until R.
TEST_F(WindowTest, F11TwiceOnTheHomeScreenLeavesTheViewWhereItWas) {
    for (const bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "the window given the focus" : "the window without focus");
        auto game = start();
        bool up = false;
        const Screenshot before = lookUntil(homeSceneInFullScreen, 90, &up);
        ASSERT_TRUE(up) << describeScene(before) << "\n" << game->output();
        if (focused) {
            ASSERT_TRUE(display.run("xdotool search --name '^quorvel$' windowfocus --sync"));
            pause(1.0);
            const Screenshot now = look();
            EXPECT_LT(changedPixels(before, now, 24), kScreenWidth * kScreenHeight / 100)
                << "the focus turned the view: " << describeScene(now);
        }

        press("F11", 0);
        Screenshot shot = lookUntil([&](const Screenshot&) { return geometry() == "960x540"; }, 30, &up);
        ASSERT_TRUE(up) << geometry();
        shot = lookUntil(homeSceneInWindow, 20, &up);
        EXPECT_TRUE(up) << "in the window: " << describeScene(shot);

        press("F11", 0);
        shot = lookUntil([&](const Screenshot&) { return geometry() == "1280x720"; }, 30, &up);
        ASSERT_TRUE(up) << geometry();
        shot = lookUntil([&](const Screenshot& s) { return changedPixels(before, s, 24) < kScreenWidth * kScreenHeight / 100; },
                         20, &up);
        EXPECT_TRUE(up) << changedPixels(before, shot, 24) << " pixels changed; " << describeScene(shot);
        EXPECT_TRUE(homeSceneInFullScreen(shot)) << describeScene(shot);

        press("Escape", 0);
        EXPECT_EQ(game->waitForExit(30), 0) << game->output();
    }
}

TEST_F(WindowTest, F11InAJumpKeepsTheAstronautInView) {
    auto game = start();
    bool up = false;
    Screenshot shot = lookUntil(homeSceneInFullScreen, 90, &up);
    ASSERT_TRUE(up) << describeScene(shot) << "\n" << game->output();
    press("Return", 0);
    shot = lookUntil([](const Screenshot& s) { return astronautOn(s).seen(); }, 30, &up);
    ASSERT_TRUE(up) << "no astronaut after Enter";
    const Figure falling = astronautOn(shot);

    press("F11", 0);
    shot = lookUntil([&](const Screenshot&) { return geometry() == "960x540"; }, 30, &up);
    ASSERT_TRUE(up) << geometry();
    pause(1.0);  // a few frames in the window
    shot = look();
    const Figure inWindow = astronautOn(shot, kWindowGaugeLeft, kWindowGaugeTop);
    EXPECT_TRUE(inWindow.seen()) << "in the window: patches " << inWindow.patches;
    EXPECT_NEAR(inWindow.meanX, kScreenWidth / 2, 150);

    press("F11", 0);
    shot = lookUntil([&](const Screenshot&) { return geometry() == "1280x720"; }, 30, &up);
    ASSERT_TRUE(up) << geometry();
    pause(1.0);
    const Figure back = astronautOn(look());
    EXPECT_TRUE(back.seen()) << "back in full screen: patches " << back.patches;
    EXPECT_NEAR(back.meanX, falling.meanX, 100);
    EXPECT_NEAR(back.meanY, falling.meanY, 100);

    EXPECT_TRUE(game->running());
    press("Escape", 0);
    EXPECT_EQ(game->waitForExit(30), 0) << game->output();
}

// The game's answer to a command line, with its standard output and error
// kept apart: "<stdout>|<stderr>|status".
struct Answer {
    std::string out, err;
    int status = -1;
};

class CommandLineTest : public ::testing::Test {
protected:
    Answer ask(const std::string& arguments) {
        const std::string out = (scratch.path() / "out").string(), err = (scratch.path() / "err").string();
        const std::string command = "'" + gameBinary().string() + "' " + arguments + " >'" + out + "' 2>'" + err +
                                    "' </dev/null";
        const int raw = std::system(command.c_str());
        Answer answer;
        answer.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        answer.out = readFile(out);
        answer.err = readFile(err);
        return answer;
    }
    ScratchDirectory scratch;
};

TEST_F(CommandLineTest, HelpPrintsTheUsageAndEndsWithZero) {
    const Answer answer = ask("--help");
    EXPECT_EQ(answer.status, 0);
    EXPECT_NE(answer.out.find("Usage: "), std::string::npos) << answer.out;
    for (const char* option : {"--width", "--height", "--windowed", "--help"})
        EXPECT_NE(answer.out.find(option), std::string::npos) << option;
    EXPECT_EQ(answer.err, "");
}

TEST_F(CommandLineTest, MisuseGivesTheUsageAndOneReasonOnStandardErrorAndStatusTwo) {
    const struct {
        const char* arguments;
        const char* reason;
    } cases[] = {
        {"--bogus", "unknown option --bogus"},
        {"--width abc", "--width needs a whole number, not \"abc\""},
        {"--height 600x", "--height needs a whole number, not \"600x\""},
        {"--width", "--width needs a value"},
    };
    for (const auto& c : cases) {
        const Answer answer = ask(c.arguments);
        EXPECT_EQ(answer.status, 2) << c.arguments;
        EXPECT_EQ(answer.out, "") << c.arguments << ": nothing on standard output, no questions";
        EXPECT_NE(answer.err.find("Usage: "), std::string::npos) << c.arguments << "\n" << answer.err;
        const auto reasonAt = answer.err.find(c.reason);
        EXPECT_NE(reasonAt, std::string::npos) << c.arguments << "\n" << answer.err;
        if (reasonAt != std::string::npos) {
            const auto lineEnd = answer.err.find('\n', reasonAt);
            EXPECT_NE(lineEnd, std::string::npos);
            EXPECT_EQ(answer.err.find(c.reason, reasonAt + 1), std::string::npos) << "one reason line";
        }
    }
}

}  // namespace
}  // namespace quorvel::testing
