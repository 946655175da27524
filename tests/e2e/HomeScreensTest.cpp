// The home screen's way in, from outside: its list of keys read off the
// screen where the game's layout puts it; the table of best jumps, the help
// and the options screen open from the home screen over a hidden title and
// close again to the very same picture, Esc on them does not quit, and the
// jump still starts with Enter afterwards; the list names a key the player
// moved, in its place, and that key opens its screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameSession.h"
#include "ScreenReading.h"
#include "ScreenText.h"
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

// The list's lines where the game's own layout puts them at 1280 x 720 and
// HUD scale 1: each key in gold, its action in light grey.
constexpr Rgb kKeyGold{255, 217, 51}, kActionGrey{204, 204, 204};
struct ListLine {
    app::PlacedLine key, action;
};
std::vector<ListLine> keyListLines(const std::vector<app::KeyHint>& keys) {
    const app::KeyListLayout list =
        app::placeKeyList(keys, kScreenWidth, kScreenHeight, 1, app::homeKeepClear(kScreenWidth, kScreenHeight, 1));
    std::vector<ListLine> lines;
    double y = list.top;
    for (const app::KeyHint& k : keys) {
        lines.push_back({{k.key, list.keyX, y, 1, 0}, {k.action, list.actionX, y, 1, 0}});
        y -= list.step;
    }
    return lines;
}

TEST_F(HomeScreensTest, TheHomeScreenListsItsKeysBesideTheGauge) {
    const Screenshot home = startAtHome();
    for (const ListLine& line : keyListLines(app::homeKeyHints())) {
        EXPECT_GT(lineShown(home, line.key, kKeyGold), 0.8) << line.key.text;
        EXPECT_GT(lineShown(home, line.action, kActionGrey), 0.8) << line.action.text;
    }
    press("Escape", 0);
    EXPECT_EQ(game->waitForExit(30), 0) << game->output();
}

TEST_F(HomeScreensTest, TheListNamesAMovedKeyInItsPlaceAndThatKeyOpensTheTable) {
    const Screenshot standard = startAtHome("width = 1280\nheight = 720\n");
    press("Escape", 0);
    EXPECT_EQ(game->waitForExit(30), 0) << game->output();

    const Screenshot moved = startAtHome("width = 1280\nheight = 720\nkey.best_jumps = J\n");
    const std::vector<app::KeyHint> standardKeys = app::homeKeyHints();
    std::vector<app::KeyHint> movedKeys = standardKeys;
    movedKeys[2].key = "J";  // the third line: best jumps
    const ListLine b = keyListLines(standardKeys)[2], j = keyListLines(movedKeys)[2];
    EXPECT_GT(lineShown(standard, b.key, kKeyGold), 0.8);
    EXPECT_GT(lineShown(moved, j.key, kKeyGold), 0.8) << "J where B was";
    EXPECT_LT(lineShown(moved, b.key, kKeyGold), 0.6) << "and no B";
    EXPECT_GT(lineShown(moved, j.action, kActionGrey), 0.8) << "beside the same action";
    // Everything else is as it was (the pixels around the key's place aside).
    const app::TextBox around = app::unite(app::lineBox("B", b.key.x, b.key.y, 1), app::lineBox("J", j.key.x, j.key.y, 1));
    const int x0 = static_cast<int>(around.x0) - 3, x1 = static_cast<int>(around.x1) + 3;
    const int y0 = kScreenHeight - static_cast<int>(around.y1) - 3, y1 = kScreenHeight - static_cast<int>(around.y0) + 3;
    EXPECT_LT(changedPixels(standard, moved, 16, x0, y0, x1, y1), 200);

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
