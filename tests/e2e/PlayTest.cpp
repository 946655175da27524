// Playing the real game with real keys and judging it by what is on the
// screen: the jump starting from the home screen, the option keys and their
// grey lines, pause freezing the scene and showing its panel, steering the
// astronaut across the view, and a jump nobody steers counting its hits and
// ending in the game-over image with the reason and the standing under it.
//
// Timing under llvmpipe is slow and changes with the machine's load, so no
// test waits a fixed time for the game; each one looks at the screen until
// what it waits for is there, with a generous limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameSession.h"
#include "ScreenReading.h"
#include "ScreenText.h"

namespace quorvel::testing {
namespace {

// Rows of the option lines, pixels above the bottom edge.
constexpr int kStatsRow = 20, kCullingRow = 120, kPauseRow = 140;

// Bright pixels of the home screen's title ("quorvel", left of the centre).
int homeTitlePixels(const Screenshot& shot) {
    int bright = 0;
    for (int y = 440; y < 470; ++y)
        for (int x = 470; x < 565; ++x) bright += shot.at(x, y).r + shot.at(x, y).g + shot.at(x, y).b > 600 ? 1 : 0;
    return bright;
}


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

// The game's status lines at 1280x720, HUD scale 1, in their colours.
const app::StatusScreen kStatusScreen{kScreenWidth, kScreenHeight, 1};
constexpr Rgb kPanelTitleWhite{255, 255, 255}, kPanelKeysGrey{217, 217, 217}, kHitsWhite{230, 230, 230};
constexpr Rgb kEndWhite{242, 242, 242}, kNewBestGold{255, 209, 51};

app::PlacedBlock pausePanelBlock() {
    app::StatusLines lines;
    lines.hits = "Hits 0 of 5";  // beside the panel; where it stands does not move the panel
    lines.pausePanel = {"Paused", "P to go on", "O for options", "ESC to quit"};
    return *app::placePlayStatus(lines, kStatusScreen, gameTextWidth()).pausePanel;
}

app::PlacedLine hitsLineAt(int hits) {
    app::StatusLines lines;
    lines.hits = "Hits " + std::to_string(hits) + " of 5";
    return app::placePlayStatus(lines, kStatusScreen, gameTextWidth()).hits->lines.front();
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
        GameLaunch launch;  // records of its own: every jump here is a first jump
        launch.environment = {{"XDG_DATA_HOME", (scratch.path() / "data").string()}};
        game = start("1280\n720\n", launch);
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

    // Paused, everything stands still: obstacles, particles, the Earth, the
    // altitude and the astronaut's pose.
    const Screenshot first = look();
    pause(1.0);
    const Screenshot second = look();
    const Figure astronaut = astronautOn(second);
    const int x0 = astronaut.left - 130, x1 = astronaut.right + 130;
    const int y0 = astronaut.top - 160, y1 = kScreenHeight;
    EXPECT_LT(changedPixels(first, second, 10), 200) << describe(astronaut);

    press("p", 0);
    shot = lookUntil([](const Screenshot& s) { return lineShown(s, kPauseRow); }, 5, &shown);
    EXPECT_TRUE(shown) << "\"Pause: Off\" is shown too";
    // Going on again, the particles and obstacles move between two looks.
    const Screenshot third = look();
    pause(1.0);
    EXPECT_GT(changedPixels(third, look(), 10, x0, y0, x1, y1), 2000);
}

// The panel stays for as long as the pause, long after "Pause: On" has
// gone, and names the keys to go on, to open the options and to quit.
TEST_F(PlayTest, APausePanelWithTheKeysStaysForAsLongAsThePause) {
    startJump();
    const app::PlacedBlock panel = pausePanelBlock();
    ASSERT_EQ(panel.lines.size(), 4u);
    const auto panelShown = [&](const Screenshot& shot) {
        return lineShown(shot, panel.lines[0], kPanelTitleWhite) > 0.9;
    };
    EXPECT_FALSE(panelShown(look()));

    press("p", 0);
    bool shown = false;
    Screenshot shot = lookUntil(panelShown, 10, &shown);
    ASSERT_TRUE(shown) << "\"Paused\": " << lineShown(shot, panel.lines[0], kPanelTitleWhite);
    pause(3.0);
    shot = look();
    EXPECT_GT(lineShown(shot, panel.lines[0], kPanelTitleWhite), 0.9) << "\"Paused\" three seconds in";
    for (int i = 1; i < 4; ++i)
        EXPECT_GT(lineShown(shot, panel.lines[i], kPanelKeysGrey), 0.9) << panel.lines[i].text;

    press("p", 0);
    bool gone = false;
    shot = lookUntil([&](const Screenshot& s) { return lineShown(s, panel.lines[0], kPanelTitleWhite) < 0.3; }, 10,
                     &gone);
    EXPECT_TRUE(gone) << "the panel goes with the pause";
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
    // The hits line counts up; each count stands for a cue's three seconds.
    int seenHits = 0;
    bool over = false;
    const Screenshot shot = lookUntil(
        [&](const Screenshot& s) {
            for (int hits = 1; hits <= 4; ++hits)
                if (lineShown(s, hitsLineAt(hits), kHitsWhite) > 0.9) seenHits = std::max(seenHits, hits);
            return gameOverShown(s);
        },
        150, &over);
    ASSERT_TRUE(over) << "game-over pixels: " << gameOverPixels(shot);
    EXPECT_GE(seenHits, 3) << "the hits line showed the count going up";

    // Under the image: why, and the standing of a first jump, not praised.
    const std::vector<std::string> lines = {"Five collisions ended the jump", "Score 0", "Rank 1 of 1",
                                            "Best so far 0 (player)"};
    const app::PlacedBlock end = *app::placeEndScreen(lines, kStatusScreen, gameTextWidth());
    for (const app::PlacedLine& line : end.lines)
        EXPECT_GT(lineShown(shot, line, kEndWhite), 0.9) << line.text;
    std::vector<std::string> praised = lines;
    praised.push_back("New best!");
    const app::PlacedBlock wouldBe = *app::placeEndScreen(praised, kStatusScreen, gameTextWidth());
    EXPECT_LT(lineShown(shot, wouldBe.lines.back(), kNewBestGold), 0.2) << "a first jump is no new best";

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
