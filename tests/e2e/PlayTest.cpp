// Playing the real game with real keys and judging it by what is on the
// screen: the jump starting from the home screen, the option keys and their
// grey lines, pause freezing the scene, steering the astronaut across the
// view, and a jump nobody steers ending in the game-over image.
//
// Timing under llvmpipe is slow and changes with the machine's load, so no
// test waits a fixed time for the game; each one looks at the screen until
// what it waits for is there, with a generous limit.
#include <gtest/gtest.h>

#include <string>

#include "GameSession.h"
#include "ScreenReading.h"

namespace quorvel::testing {
namespace {

// Rows of the option lines, pixels above the bottom edge.
constexpr int kStatsRow = 20, kCullingRow = 120, kPauseRow = 140;


// Pixels of the flat-spin warning's yellow "FLAT SPIN!" in the middle.
int flatSpinWarningPixels(const Screenshot& shot) {
    int yellow = 0;
    for (int y = 390; y < 445; ++y)
        for (int x = 520; x < 760; ++x) {
            const Rgb& p = shot.at(x, y);
            yellow += (p.r > 230 && p.g > 180 && p.b < 130) ? 1 : 0;
        }
    return yellow;
}

// How red the sky in the upper right is: the render pass multiplies the red
// of every lit colour by fall speed / 50 once that is above 1, so a fast
// fall turns the scene red. The untinted sky is slightly blue (below 0).
double skyRedness(const Screenshot& shot) {
    double sum = 0;
    int samples = 0;
    for (int y = 0; y < 400; y += 4)
        for (int x = 900; x < kScreenWidth; x += 4, ++samples) sum += shot.at(x, y).r - shot.at(x, y).b;
    return samples ? sum / samples : 0;
}

std::string describe(const Figure& figure) {
    return "astronaut patches " + std::to_string(figure.patches) + " at x " + std::to_string(figure.meanX) + ", y " +
           std::to_string(figure.meanY);
}

class PlayTest : public GameSession {
protected:
    // Starts the game and leaves the home screen; returns where the
    // astronaut is first seen.
    Figure startJump() {
        startAtHome();
        press("Return", 0);
        bool seen = false;
        const Screenshot shot = lookUntil([](const Screenshot& s) { return astronautOn(s).seen(); }, 30, &seen);
        EXPECT_TRUE(seen) << "no astronaut after Enter";
        return astronautOn(shot);
    }

    // Starts the game and waits until the home screen is drawn; under a
    // loaded machine loading the world can take many seconds.
    Screenshot startAtHome() {
        game = start();
        bool up = false;
        const Screenshot home = lookUntil([](const Screenshot& s) { return homeTitlePixels(s) > 300; }, 90, &up);
        EXPECT_TRUE(up) << "home title pixels: " << homeTitlePixels(home) << "\n" << game->output();
        return home;
    }

    std::unique_ptr<GameProcess> game;
};

TEST_F(PlayTest, EnterLeavesTheHomeScreenAndTheAstronautAppearsInTheLowerMiddle) {
    const Screenshot home = startAtHome();
    EXPECT_FALSE(astronautOn(home).seen()) << describe(astronautOn(home));

    // The home screen waits: nothing changes until Enter.
    pause(1.0);
    EXPECT_FALSE(astronautOn(look()).seen());

    press("Return", 0);
    bool seen = false;
    const Screenshot falling = lookUntil([](const Screenshot& s) { return astronautOn(s).seen(); }, 30, &seen);
    ASSERT_TRUE(seen) << "no astronaut after Enter";
    const Figure astronaut = astronautOn(falling);
    EXPECT_NEAR(astronaut.meanX, kScreenWidth / 2, 100) << describe(astronaut);
    EXPECT_GT(astronaut.meanY, kScreenHeight * 0.65) << describe(astronaut);
    EXPECT_LT(homeTitlePixels(falling), 150) << "the home screen's title is gone";
}

TEST_F(PlayTest, OptionKeysShowTheirLinesInTheirOwnRows) {
    const Screenshot before = startAtHome();
    EXPECT_FALSE(lineShown(before, kStatsRow));
    EXPECT_FALSE(lineShown(before, kCullingRow));

    // F2: the statistics line stays until F2 is pressed again.
    press("F2");
    bool shown = false;
    Screenshot shot = lookUntil([](const Screenshot& s) { return lineShown(s, kStatsRow); }, 10, &shown);
    ASSERT_TRUE(shown) << "statistics line pixels: " << hudLine(shot, kStatsRow).pixels;
    EXPECT_GT(hudLine(shot, kStatsRow, 300, 500).pixels, 100) << "the statistics are one long line";
    pause(2.0);
    EXPECT_TRUE(lineShown(look(), kStatsRow)) << "the statistics do not time out";

    // F8: culling's line shows in its own row for about a second.
    press("F8", 0);
    shot = lookUntil([](const Screenshot& s) { return lineShown(s, kCullingRow); }, 5, &shown);
    ASSERT_TRUE(shown) << "culling line pixels: " << hudLine(shot, kCullingRow).pixels;
    EXPECT_GT(hudLine(shot, kCullingRow, 140, 260).pixels, 100)
        << "\"View-Frustum-Culling: On\" is longer than the pause line";
    EXPECT_FALSE(lineShown(shot, kPauseRow));
    bool gone = false;
    shot = lookUntil([](const Screenshot& s) { return !lineShown(s, kCullingRow); }, 10, &gone);
    EXPECT_TRUE(gone) << "the culling line stays up";

    press("F2");
    shot = lookUntil([](const Screenshot& s) { return !lineShown(s, kStatsRow); }, 10, &gone);
    EXPECT_TRUE(gone) << "statistics line pixels: " << hudLine(shot, kStatsRow).pixels;
    EXPECT_TRUE(game->running());
}

TEST_F(PlayTest, PauseShowsItsLineAndFreezesTheSceneUntilPressedAgain) {
    startJump();
    // The line is up for one second of frame time, which a slow look can
    // miss; then P is tapped twice more (off and on again) for another look.
    press("p", 0);
    bool shown = false;
    Screenshot shot = lookUntil([](const Screenshot& s) { return lineShown(s, kPauseRow); }, 5, &shown);
    for (int retry = 0; retry < 2 && !shown; ++retry) {
        press("p", 1.5);
        press("p", 0);
        shot = lookUntil([](const Screenshot& s) { return lineShown(s, kPauseRow); }, 5, &shown);
    }
    ASSERT_TRUE(shown) << "pause line pixels: " << hudLine(shot, kPauseRow).pixels;
    EXPECT_LT(hudLine(shot, kPauseRow, 130, 300).pixels, 60) << "\"Pause: On\" is a short line";
    bool gone = false;
    lookUntil([](const Screenshot& s) { return !lineShown(s, kPauseRow); }, 10, &gone);
    EXPECT_TRUE(gone) << "the pause line stays up";

    // Paused: only the astronaut's animation still plays (it follows the
    // clock); obstacles, particles, the Earth and the altitude stand still.
    const Screenshot first = look();
    pause(1.0);
    const Screenshot second = look();
    const Figure astronaut = astronautOn(second);
    const int x0 = astronaut.left - 130, x1 = astronaut.right + 130;
    const int y0 = astronaut.top - 160, y1 = kScreenHeight;
    EXPECT_LT(changedPixels(first, second, 10, x0, y0, x1, y1), 200) << describe(astronaut);

    press("p", 0);
    shot = lookUntil([](const Screenshot& s) { return lineShown(s, kPauseRow); }, 5, &shown);
    EXPECT_TRUE(shown) << "\"Pause: Off\" is shown too";
    // Going on again, the particles and obstacles move between two looks.
    const Screenshot third = look();
    pause(1.0);
    EXPECT_GT(changedPixels(third, look(), 10, x0, y0, x1, y1), 2000);
}

TEST_F(PlayTest, HoldingAAndThenDMovesTheAstronautAcrossTheView) {
    const Figure start = startJump();
    ASSERT_TRUE(start.seen());

    keyDown("a");
    bool moved = false;
    Screenshot shot = lookUntil(
        [&](const Screenshot& s) {
            const Figure now = astronautOn(s);
            return now.seen() && now.meanX < start.meanX - 250;
        },
        40, &moved);
    keyUp("a");
    EXPECT_TRUE(moved) << "from " << describe(start) << " to " << describe(astronautOn(shot));

    keyDown("d");
    shot = lookUntil(
        [&](const Screenshot& s) {
            const Figure now = astronautOn(s);
            return now.seen() && now.meanX > start.meanX + 250;
        },
        60, &moved);
    keyUp("d");
    EXPECT_TRUE(moved) << "from " << describe(start) << " to " << describe(astronautOn(shot));
}

// Obstacles fly down the lane the astronaut starts in; left alone, it is hit
// again and again, and the fifth collision cue (each runs for three seconds)
// ends the game. After that the world stands still under the image.
TEST_F(PlayTest, AnUnsteeredJumpCollectsCollisionsAndEndsInTheGameOverImage) {
    startJump();
    EXPECT_FALSE(gameOverShown(look()));
    bool over = false;
    const Screenshot shot = lookUntil(gameOverShown, 150, &over);
    ASSERT_TRUE(over) << "game-over pixels: " << gameOverPixels(shot);

    // Game over halts play: steering no longer moves the astronaut, and the
    // image stays.
    keyDown("a");
    pause(2.0);
    const Screenshot later = look();
    keyUp("a");
    EXPECT_TRUE(gameOverShown(later));
    const Figure stuck = astronautOn(later);
    if (stuck.seen()) {
        EXPECT_NEAR(stuck.meanX, astronautOn(shot).meanX, 60) << describe(stuck);
    }
    EXPECT_TRUE(game->running()) << "the player leaves the game-over screen with Escape";
    press("Escape", 0);
    EXPECT_EQ(game->waitForExit(30), 0) << game->output();
}

// K raises the fall speed by one a frame; at 200 the astronaut is in a flat
// spin and the warning blinks. Six Space taps recover: the speed drops back
// to 10, the warning stops and the red of the fast fall leaves the scene.
TEST_F(PlayTest, HoldingKLeadsIntoAFlatSpinAndSixSpaceTapsRecover) {
    startJump();
    const double calmRedness = skyRedness(look());
    keyDown("k");
    bool warned = false;
    Screenshot shot = lookUntil([](const Screenshot& s) { return flatSpinWarningPixels(s) > 150; }, 90, &warned);
    keyUp("k");  // well before the top speed, which would end the game
    ASSERT_TRUE(warned) << "warning pixels: " << flatSpinWarningPixels(shot);
    EXPECT_GT(skyRedness(shot), calmRedness + 30) << "a fall speed of 200 tints the scene red";

    // The warning blinks: half a second on, half a second off.
    bool dark = false;
    lookUntil([](const Screenshot& s) { return flatSpinWarningPixels(s) < 20; }, 10, &dark);
    EXPECT_TRUE(dark) << "the warning does not blink";

    for (int tap = 0; tap < 6; ++tap) press("space", 0.5);
    bool calm = false;
    shot = lookUntil([&](const Screenshot& s) { return skyRedness(s) < calmRedness + 10; }, 15, &calm);
    EXPECT_TRUE(calm) << "redness " << skyRedness(shot) << " against " << calmRedness << " at the start";
    for (int i = 0; i < 4; ++i) {
        EXPECT_LT(flatSpinWarningPixels(look()), 20) << "the warning is gone after the recovery";
        pause(0.4);
    }
}

}  // namespace
}  // namespace quorvel::testing
