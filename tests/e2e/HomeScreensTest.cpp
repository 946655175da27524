// The home screen's way in, from outside: the table of best jumps, the help
// and the options screen open from the home screen over a hidden title and
// close again to the very same picture, Esc on them does not quit, and the
// jump still starts with Enter afterwards; the list of keys names a key the
// player moved, in its own place on the screen, and that key opens its
// screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameSession.h"
#include "ScreenReading.h"
#include "app/data/Settings.h"
#include "app/draw/HomeLayout.h"
#include "app/frame/HomeScreens.h"
#include "app/input/KeyBindings.h"

namespace quorvel::testing {
namespace {

class HomeScreensTest : public GameSession {
protected:
    // The game on its home screen, with a settings file when one is given;
    // the home screen as it is first drawn.
    Screenshot startAtHome(const std::string& settings = "") {
        GameLaunch launch;
        if (!settings.empty()) {
            scratch.write("config/quorvel/settings.conf", settings);
            launch.environment = {{"XDG_CONFIG_HOME", (scratch.path() / "config").string()}};
        }
        game = std::make_unique<GameProcess>(display, "1280\n720\n", sourceDirectory(), launch);
        EXPECT_TRUE(display.waitForWindow("quorvel", 60)) << game->output();
        bool up = false;
        const Screenshot home = lookUntil([](const Screenshot& s) { return homeTitlePixels(s) > 300; }, 90, &up);
        EXPECT_TRUE(up) << "home title pixels: " << homeTitlePixels(home) << "\n" << game->output();
        pause(1.0);  // the first frames' flare settles
        return look();
    }

    std::unique_ptr<GameProcess> game;
};

TEST_F(HomeScreensTest, BestJumpsHelpAndOptionsOpenOverAHiddenTitleAndCloseToTheSameHomeScreen) {
    const Screenshot home = startAtHome();
    const struct {
        const char* open;
        const char* close;
    } cases[] = {{"b", "b"}, {"b", "Escape"}, {"h", "h"}, {"h", "Escape"}, {"o", "Escape"}};
    for (const auto& c : cases) {
        const std::string what = std::string(c.open) + ", then " + c.close;
        press(c.open, 0);
        bool opened = false;
        const Screenshot open = lookUntil(
            [&](const Screenshot& s) { return homeTitleCyanPixels(s) < 20 && changedPixels(home, s, 40) > 5000; },
            30, &opened);
        EXPECT_TRUE(opened) << what << ": title pixels " << homeTitleCyanPixels(open) << " of "
                            << homeTitleCyanPixels(home) << ", changed " << changedPixels(home, open, 40);
        press(c.close, 0);
        bool closed = false;
        const Screenshot back = lookUntil([&](const Screenshot& s) { return changedPixels(home, s, 16) < 200; }, 30,
                                          &closed);
        EXPECT_TRUE(closed) << what << ": " << changedPixels(home, back, 16) << " pixels differ from the home screen";
        EXPECT_TRUE(game->running()) << what << ": Esc on a screen does not quit\n" << game->output();
    }
    press("Return", 0);
    bool jumping = false;
    lookUntil([](const Screenshot& s) { return astronautOn(s).seen(); }, 30, &jumping);
    EXPECT_TRUE(jumping) << "Enter starts the jump after the screens\n" << game->output();
    press("Escape", 0);
    EXPECT_EQ(game->waitForExit(30), 0) << game->output();
}

// Where the list shows the table's key: the line's key column, as the
// game's own layout places it at 1280 x 720 and HUD scale 1 (in screenshot
// rows, from the top).
struct Region {
    int x0, y0, x1, y1;
};
Region bestJumpsKeyOnScreen() {
    const std::vector<app::KeyHint> keys = app::homeKeyHints();
    const app::KeyListLayout list =
        app::placeKeyList(keys, kScreenWidth, kScreenHeight, 1, app::homeKeepClear(kScreenWidth, kScreenHeight, 1,
                                                                                   app::hudRowLines()));
    const double baseline = list.top - 2 * list.step;  // the third line: best jumps
    const app::TextBox box = app::lineBox("B", list.keyX, baseline, 1);
    return {static_cast<int>(box.x0) - 2, kScreenHeight - static_cast<int>(box.y1) - 2,
            static_cast<int>(list.actionX), kScreenHeight - static_cast<int>(box.y0) + 2};
}

TEST_F(HomeScreensTest, TheListNamesAMovedKeyInItsPlaceAndThatKeyOpensTheTable) {
    const Screenshot standard = startAtHome("width = 1280\nheight = 720\n");
    press("Escape", 0);
    EXPECT_EQ(game->waitForExit(30), 0) << game->output();

    const Screenshot moved = startAtHome("width = 1280\nheight = 720\nkey.best_jumps = J\n");
    const Region key = bestJumpsKeyOnScreen();
    const int inKey = changedPixels(standard, moved, 40) - changedPixels(standard, moved, 40, key.x0, key.y0, key.x1, key.y1);
    const int elsewhere = changedPixels(standard, moved, 16, key.x0, key.y0, key.x1, key.y1);
    EXPECT_GT(inKey, 20) << "J instead of B at " << key.x0 << "," << key.y0;
    EXPECT_LT(elsewhere, 200) << "nothing else of the list or the screen moved";

    press("b", 0);
    pause(2.0);
    EXPECT_LT(changedPixels(moved, look(), 16), 200) << "B opens nothing now";
    press("j", 0);
    bool opened = false;
    lookUntil([&](const Screenshot& s) { return homeTitleCyanPixels(s) < 20 && changedPixels(moved, s, 40) > 5000; },
              30, &opened);
    EXPECT_TRUE(opened) << "J opens the table of best jumps";
    press("j", 0);
    bool closed = false;
    lookUntil([&](const Screenshot& s) { return changedPixels(moved, s, 16) < 200; }, 30, &closed);
    EXPECT_TRUE(closed) << "and closes it";
    press("Escape", 0);
    EXPECT_EQ(game->waitForExit(30), 0) << game->output();
}

}  // namespace
}  // namespace quorvel::testing
