// The home screen's way in: where its list of keys stands at every window
// size and HUD scale (never on the home image, the gauge, the read-out or
// the HUD's rows), the screens that open from it (the table of best jumps,
// the help) and how they open, scroll and close with the keyboard and the
// pad, what they say from the player's bindings, and the screens' blocks
// inside the window.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/data/Settings.h"
#include "app/draw/GaugeLayout.h"
#include "app/draw/HomeLayout.h"
#include "app/frame/HomeScreens.h"
#include "app/input/KeyBindings.h"
#include "app/state/GameState.h"
#include "support/HandedInput.h"

namespace quorvel::app {
namespace {

using Pad = platform::GamepadState;

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}, {3840, 2160}};
constexpr float kScales[] = {1, 1.5f, 2, 3};

std::string where(const Size& s, float scale) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " at HUD scale " + std::to_string(scale);
}

bool inside(const TextBox& box, const Size& s) {
    return box.x0 >= 0 && box.y0 >= 0 && box.x1 <= s.width && box.y1 <= s.height;
}

std::vector<JumpResult> jumps(int count) {
    std::vector<JumpResult> results;
    for (int i = 0; i < count; ++i) {
        JumpResult r;
        r.dateUtc = 1'800'000'000 + i * 86'400;
        r.jumper = i % 3 == 0 ? Jumper::Autopilot : Jumper::Player;
        r.outcome = i % 4 == 3 ? Outcome::Collisions : Outcome::Won;
        r.landingAltitudeFeet = 1500 + 700 * i;
        r.score = r.outcome == Outcome::Won ? jumpScore(Outcome::Won, r.landingAltitudeFeet, 0) : 0;
        results.push_back(r);
    }
    return results;
}

// --- The list of keys on the home screen ---

TEST(HomeKeyList, ClearsTheHomeImageTheGaugeTheReadoutAndTheHudRowsAtEverySizeAndScale) {
    for (const Size& s : kSizes)
        for (float scale : kScales) {
            const HomeKeepClear keep = homeKeepClear(s.width, s.height, scale);
            const KeyListLayout list = placeKeyList(homeKeyHints(), s.width, s.height, scale, keep);
            EXPECT_EQ(list.clearance, Clearance::Everything) << where(s, scale);
            EXPECT_TRUE(inside(list.panel, s)) << where(s, scale);
            for (const auto* boxes : {&keep.always, &keep.hudRows})
                for (const TextBox& box : *boxes)
                    EXPECT_FALSE(boxesMeet(list.panel, box)) << where(s, scale) << ": the box at " << box.x0 << ","
                                                             << box.y0 << " - " << box.x1 << "," << box.y1;
        }
}

// What it keeps clear of is where those things are drawn: the home image's
// strip across the middle (the title from x 473, "Press Enter to jump" to
// 796 in a screenshot), the gauge at the lower right, and at HUD scale 3 on
// 720 lines the texture lines reaching past the middle of the window.
TEST(HomeKeyList, KeepsClearOfWhereTheImageTheGaugeAndTheLongestHudLinesAre) {
    const HomeKeepClear keep = homeKeepClear(1280, 720, 3);
    const TextBox image = keep.always[0];
    EXPECT_NEAR(image.x0, 372, 2);
    EXPECT_NEAR(image.x1, 908, 2);
    EXPECT_NEAR(image.y0, 252, 2);
    EXPECT_NEAR(image.y1, 279, 2);
    EXPECT_EQ(keep.always[1].x1, gaugeScreenRect(1280, 720).right);
    double widest = 0;
    for (const TextBox& row : keep.hudRows)
        if (row.y0 > 150) widest = std::max(widest, row.x1);  // above the statistics row
    EXPECT_GT(widest, 1280 / 2) << "Texture-Sampling: Nearest Neighbor at three times the size";
}

TEST(HomeKeyList, NamesThePlayersOwnKeys) {
    const std::vector<KeyHint> standard = homeKeyHints();
    ASSERT_EQ(standard.size(), 5u);
    const std::pair<const char*, const char*> expected[] = {
        {"Enter", "Jump"}, {"O", "Options"}, {"B", "Best jumps"}, {"H", "Help"}, {"Esc", "Quit"}};
    for (std::size_t i = 0; i < standard.size(); ++i) {
        EXPECT_EQ(standard[i].key, expected[i].first);
        EXPECT_EQ(standard[i].action, expected[i].second);
    }
    KeyBindings keys = defaultKeyBindings();
    keys[*actionWithKey(keys, kKeyO)] = 'J';
    keys[*actionWithKey(keys, kKeyEnter)] = 318;  // the keypad's Enter
    bindKeys(keys);
    const std::vector<KeyHint> moved = homeKeyHints();
    bindKeys(defaultKeyBindings());
    EXPECT_EQ(moved[0].key, "Keypad Enter");
    EXPECT_EQ(moved[1].key, "J");
    // A longer name widens the list, which still clears everything.
    for (const Size& s : kSizes) {
        const HomeKeepClear keep = homeKeepClear(s.width, s.height, 2);
        const KeyListLayout list = placeKeyList(moved, s.width, s.height, 2, keep);
        EXPECT_EQ(list.clearance, Clearance::Everything) << where(s, 2);
        EXPECT_GT(list.actionX - list.keyX, placeKeyList(standard, s.width, s.height, 2, keep).actionX -
                                                placeKeyList(standard, s.width, s.height, 2, keep).keyX);
    }
}

// At HUD scale 3 on 1024 x 768 the HUD's rows leave no room beside them:
// the list gives them up (they show for a second), never the image or the
// gauge; at scale 4 on 720 lines not even that is left, and the home screen
// shows the help's key alone.
TEST(HomeKeyList, WhereNothingClearsTheHudRowsTheImageAndTheGaugeStillStayClear) {
    const HomeKeepClear keep = homeKeepClear(1024, 768, 3);
    const KeyListLayout list = placeKeyList(homeKeyHints(), 1024, 768, 3, keep);
    EXPECT_EQ(list.clearance, Clearance::ImageAndGauge);
    EXPECT_TRUE(inside(list.panel, {1024, 768}));
    for (const TextBox& box : keep.always) EXPECT_FALSE(boxesMeet(list.panel, box));

    EXPECT_EQ(placeKeyList(homeKeyHints(), 1280, 720, 4, homeKeepClear(1280, 720, 4)).clearance,
              Clearance::None);
    GameState g;
    g.windowWidth = 1280, g.windowHeight = 720, g.hudScale = 4;
    testing::HandedInput in;
    HomeScreens screens;
    FramePicture picture;
    homeScreensPass(screens, g, in.controls, {}, picture);
    ASSERT_TRUE(picture.homeKeys);
    ASSERT_EQ(picture.homeKeys->keys.size(), 1u);
    EXPECT_EQ(picture.homeKeys->keys[0].action, "Help");
    const KeyListLayout alone = keyListAt(picture.homeKeys->keys, picture.homeKeys->x, picture.homeKeys->top, 4);
    for (const TextBox& box : homeKeepClear(1280, 720, 4).always) EXPECT_FALSE(boxesMeet(alone.panel, box));
}

TEST(HomeKeyList, KeyNamesReadAsAPlayerSaysThem) {
    const std::pair<int, const char*> cases[] = {
        {'A', "A"},        {'7', "7"},          {' ', "Space"},        {294, "Enter"},       {257, "Esc"},
        {258, "F1"},       {268, "F11"},        {283, "Up"},           {298, "Page Up"},     {297, "Delete"},
        {318, "Keypad Enter"}, {302, "Keypad 0"}, {287, "Left Shift"}, {292, "Right Alt"},   {400, "#400"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(shownKeyName(code), name) << code;
}

// --- The screens over the home screen ---

class HomeScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.windowWidth = 1280, g.windowHeight = 720;
        in.pad.observe(pad);  // a pad plugged in with nothing held
    }
    void TearDown() override { bindKeys(defaultKeyBindings()); }

    // One pass of the rule; the picture it leaves.
    FramePicture pass() {
        FramePicture picture;
        homeScreensPass(screens, g, in.controls, results, picture);
        in.nextFrame();
        return picture;
    }
    void tapPad(Pad::Button button) {
        pad.buttons[button] = true;
        in.pad.observe(pad);
        pad.buttons[button] = false;
        in.pad.observe(pad);
    }

    GameState g;
    Pad pad = [] {
        Pad p;
        p.connected = true;
        return p;
    }();
    testing::HandedInput in;
    HomeScreens screens;
    std::vector<JumpResult> results = jumps(3);
};

TEST_F(HomeScreensTest, EachScreenOpensWithItsKeyAndClosesWithItEscOrThePad) {
    struct Case {
        const char* what;
        int openKey;          // or 0 and the pad's button
        Pad::Button openButton;
        int closeKey;
        Pad::Button closeButton;
        HomePanel panel;
        const char* title;
    };
    const Pad::Button none = Pad::kButtonCount;
    const Case cases[] = {
        {"B, then B", 'B', none, 'B', none, HomePanel::BestJumps, "Best jumps"},
        {"B, then Esc", 'B', none, kKeyEsc, none, HomePanel::BestJumps, "Best jumps"},
        {"West, then East", 0, Pad::West, 0, Pad::East, HomePanel::BestJumps, "Best jumps"},
        {"West, then West", 0, Pad::West, 0, Pad::West, HomePanel::BestJumps, "Best jumps"},
        {"H, then H", 'H', none, 'H', none, HomePanel::Help, "Help"},
        {"H, then Esc", 'H', none, kKeyEsc, none, HomePanel::Help, "Help"},
        {"Back, then Back", 0, Pad::Back, 0, Pad::Back, HomePanel::Help, "Help"},
        {"Back, then East", 0, Pad::Back, 0, Pad::East, HomePanel::Help, "Help"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(pass().homeKeys) << c.what;
        c.openKey ? in.tap(c.openKey) : tapPad(c.openButton);
        FramePicture open = pass();
        EXPECT_EQ(screens.open, c.panel) << c.what;
        ASSERT_TRUE(open.panel) << c.what;
        EXPECT_EQ(open.panel->title, c.title);
        EXPECT_FALSE(open.homeKeys) << c.what << ": the list goes under a screen";
        EXPECT_TRUE(in.controls.keysCaptured()) << c.what;
        EXPECT_TRUE(pass().panel) << c.what << ": open until closed";

        c.closeKey ? in.tap(c.closeKey) : tapPad(c.closeButton);
        const FramePicture closed = pass();
        EXPECT_EQ(screens.open, HomePanel::None) << c.what;
        EXPECT_FALSE(closed.panel) << c.what;
        EXPECT_TRUE(closed.homeKeys) << c.what;
        EXPECT_FALSE(in.controls.keysCaptured()) << c.what;
    }
}

TEST_F(HomeScreensTest, OpenOnlyOnTheHomeScreenAndAPressDuringTheJumpIsNotKeptForIt) {
    g.homeScreen = false;
    in.tap('B');
    in.tap('H');
    const FramePicture jumping = pass();
    EXPECT_FALSE(jumping.panel);
    EXPECT_FALSE(jumping.homeKeys);
    g.homeScreen = true;
    EXPECT_FALSE(pass().panel) << "back on the home screen, the old presses are gone";
    EXPECT_EQ(screens.open, HomePanel::None);
}

// Paused on the home screen the pause panel names the keys; the list steps
// aside, and the screens still open.
TEST_F(HomeScreensTest, PausedOnTheHomeScreenTheListGivesWayToThePausePanel) {
    g.options.paused = true;
    EXPECT_FALSE(pass().homeKeys);
    in.tap('H');
    EXPECT_TRUE(pass().panel);
}

TEST_F(HomeScreensTest, TapsPendingWhenAScreenOpensOrClosesAreDropped) {
    in.tap('B');
    in.tap('P');
    pass();
    EXPECT_FALSE(in.controls.keyTapped('P')) << "the P pressed with B does not pause";
    in.tap(kKeyEsc);
    in.tap(kKeyEnter);
    pass();
    in.controls.captureKeys(false);
    EXPECT_FALSE(in.controls.tapped(kKeyEnter)) << "the Enter pressed with Esc does not start the jump";
}

TEST_F(HomeScreensTest, TheOtherScreensKeyTurnsToIt) {
    in.tap('B');
    pass();
    in.tap('H');
    EXPECT_EQ(pass().panel->title, "Help");
    tapPad(Pad::West);
    EXPECT_EQ(pass().panel->title, "Best jumps");
    EXPECT_TRUE(in.controls.keysCaptured());
}

TEST_F(HomeScreensTest, MovedKeysOpenAndCloseTheScreensAndTheStandardOnesDoNot) {
    KeyBindings keys = defaultKeyBindings();
    keys[*actionWithKey(keys, kKeyB)] = 'J';
    keys[*actionWithKey(keys, kKeyH)] = 258;  // F1
    bindKeys(keys);
    in.tap('B');
    in.tap('H');
    EXPECT_FALSE(pass().panel);
    in.tap(258);
    const FramePicture help = pass();
    ASSERT_TRUE(help.panel);
    EXPECT_NE(help.panel->footer.find("Esc or F1: close"), std::string::npos) << help.panel->footer;
    in.tap('J');
    EXPECT_EQ(pass().panel->title, "Best jumps");
    in.tap('J');
    EXPECT_FALSE(pass().panel);
}

TEST_F(HomeScreensTest, UpAndDownScrollWhatDoesNotFitAndStopAtTheEnds) {
    g.hudScale = 2;
    in.tap('H');
    pass();
    const PanelLayout layout = layoutPanel(screens.panel, g.windowWidth, g.windowHeight, g.hudScale);
    ASSERT_GT(layout.lastFirstRow, 0) << "the help is longer than 720 lines at twice the size";
    EXPECT_NE(pass().panel->footer.find("Up, Down"), std::string::npos);
    const int page = std::max(1, layout.rowsShown - 1);
    const int last = layout.lastFirstRow;
    const struct {
        int key;  // or 0 and the pad's button
        Pad::Button button;
        int rows;
    } steps[] = {
        {kKeyUp, Pad::kButtonCount, -1},   {kKeyDown, Pad::kButtonCount, 1},   {'S', Pad::kButtonCount, 1},
        {0, Pad::DpadDown, 1},             {0, Pad::DpadUp, -1},              {'W', Pad::kButtonCount, -1},
        {kKeyPageDown, Pad::kButtonCount, page}, {kKeyPageUp, Pad::kButtonCount, -page},
    };
    int expected = 0;
    for (const auto& step : steps) {
        step.key ? in.tap(step.key) : tapPad(step.button);
        expected = std::clamp(expected + step.rows, 0, last);
        EXPECT_EQ(pass().panel->firstRow, expected) << step.key << "/" << step.button;
    }
    for (int i = 0; i <= last / page + 1; ++i) {
        in.tap(kKeyPageDown);
        pass();
    }
    EXPECT_EQ(screens.panel.firstRow, last) << "it stops at the end";
    // Scrolled to its end, the last row shows.
    screens.panel.firstRow = last;
    const PanelLayout end = layoutPanel(screens.panel, g.windowWidth, g.windowHeight, g.hudScale);
    EXPECT_EQ(last + end.rowsShown, static_cast<int>(screens.panel.rows.size()));
}

TEST_F(HomeScreensTest, WhileAScreenIsOpenEnterAndEscReachNoOtherRule) {
    in.tap('H');
    pass();
    in.hold(kKeyEsc);
    in.tap(kKeyEnter);
    EXPECT_FALSE(in.controls.held(kKeyEsc)) << "Esc held does not quit";
    EXPECT_FALSE(in.controls.tapped(kKeyEnter)) << "Enter starts no jump";
    EXPECT_TRUE(pass().panel) << "a held Esc closes nothing yet: its tap comes with the release";
}

// --- What the screens say ---

TEST(BestJumpsScreen, ShowsTheTenBestAsTheTableDoesAndSaysSoWhenThereAreNone) {
    const ScreenPanel empty = bestJumpsPanel({});
    ASSERT_EQ(empty.rows.size(), 1u);
    EXPECT_EQ(empty.rows[0].cells, std::vector<std::string>{"No finished jumps are kept yet."});
    EXPECT_TRUE(empty.columnHeads.empty());

    const std::vector<JumpResult> twelve = jumps(12);
    const ScreenPanel table = bestJumpsPanel(twelve);
    EXPECT_EQ(table.columnHeads, (std::vector<std::string>{"#", "Jumper", "Score", "Result", "Date (UTC)"}));
    ASSERT_EQ(table.rows.size(), 10u);
    const std::vector<BestJumpLine> lines = bestJumpLines(twelve);
    for (std::size_t i = 0; i < table.rows.size(); ++i)
        EXPECT_EQ(table.rows[i].cells, (std::vector<std::string>{std::to_string(i + 1), lines[i].jumper,
                                                                 std::to_string(lines[i].score), lines[i].result,
                                                                 lines[i].date}));
}

TEST(HelpScreen, SaysTheGoalAndEveryControlByThePlayersKeys) {
    KeyBindings keys = defaultKeyBindings();
    keys[*actionWithKey(keys, kKeySpace)] = 'Q';
    keys[*actionWithKey(keys, kKeyEnter)] = 'L';
    keys[*actionWithKey(keys, kKeyG)] = 'Y';
    bindKeys(keys);
    const ScreenPanel help = helpPanel();
    bindKeys(defaultKeyBindings());
    auto has = [&](std::vector<std::string> cells) {
        return std::any_of(help.rows.begin(), help.rows.end(), [&](const PanelRow& r) { return r.cells == cells; });
    };
    EXPECT_TRUE(has({"Land between 10000 and 1500 ft with L."}));
    EXPECT_TRUE(has({"Five hits end the jump."}));
    EXPECT_TRUE(has({"Tap Q six times to leave a flat spin."}));
    EXPECT_TRUE(has({"A D W S", "Steer left, right, up, down"}));
    EXPECT_TRUE(has({"Q", "Recover from a spin"}));
    EXPECT_TRUE(has({"Y", "Ghost"}));
    EXPECT_TRUE(has({"B", "Best jumps"}));
    for (const KeyAction& action : kKeyActions) {
        const bool steering = std::string(action.name).rfind("steer_", 0) == 0;
        EXPECT_TRUE(steering || std::any_of(help.rows.begin(), help.rows.end(), [&](const PanelRow& r) {
                        return r.cells.size() == 2 && r.cells[1] == action.label;
                    }))
            << action.label;
    }
    for (const char* pad : {"Left stick", "Right stick", "South (A, Cross)", "East (B, Circle)", "West (X, Square)",
                            "Back", "Back + Start"})
        EXPECT_TRUE(std::any_of(help.rows.begin(), help.rows.end(),
                                [&](const PanelRow& r) { return !r.cells.empty() && r.cells[0] == pad; }))
            << pad;
}

// Every screen at every size and scale: the block inside the window, every
// line shown inside the block, at least a few rows, and the table's columns
// side by side where they fit and on two lines where they do not.
TEST(HomeScreenPanels, FitTheWindowAtEverySizeAndScale) {
    const ScreenPanel panels[] = {bestJumpsPanel({}), bestJumpsPanel(jumps(10)), helpPanel()};
    for (const Size& s : kSizes)
        for (float scale : kScales)
            for (ScreenPanel panel : panels) {
                panel.footer = "Esc or B: close    Up, Down: more";
                const std::string what = panel.title + " at " + where(s, scale);
                const PanelLayout layout = layoutPanel(panel, s.width, s.height, scale);
                EXPECT_TRUE(inside(layout.backdrop, s)) << what;
                const int few = scale <= 2 ? 4 : 2;  // at three times the size, 720 lines hold a few rows
                EXPECT_GE(layout.rowsShown, std::min<int>(few, static_cast<int>(panel.rows.size()))) << what;
                double y = layout.firstRowY;
                for (int r = 0; r < layout.rowsShown; ++r) {
                    const PanelRow& row = panel.rows[r];
                    for (std::size_t c = 0; c < row.cells.size(); ++c) {
                        const CellPlace at = cellAt(layout, panel, r, c, y);
                        const TextBox box = lineBox(row.cells[c], at.x, at.y, scale);
                        EXPECT_TRUE(box.x0 >= layout.backdrop.x0 && box.x1 <= layout.backdrop.x1 &&
                                    box.y0 >= layout.backdrop.y0 && box.y1 <= layout.backdrop.y1)
                            << what << ": " << row.cells[c];
                    }
                    y -= rowLines(layout, panel, r) * layout.step;
                }
                for (const TextBox& box : {lineBox(panel.title, layout.x, layout.titleY, scale),
                                           lineBox(panel.footer, layout.x, layout.footerY, scale)})
                    EXPECT_TRUE(box.x1 <= layout.backdrop.x1 && box.y0 >= layout.backdrop.y0 &&
                                box.y1 <= layout.backdrop.y1)
                        << what;
            }
    const ScreenPanel table = bestJumpsPanel(jumps(10));
    EXPECT_EQ(layoutPanel(table, 1920, 1080, 1).parts[0].lines, 1);
    EXPECT_EQ(layoutPanel(table, 1280, 720, 3).parts[0].lines, 2);
    // The help's keyboard keys are short, the pad's names long: each part
    // has columns of its own, and at three times the size on 720 lines only
    // the pad's rows take two lines.
    const PanelLayout help = layoutPanel(helpPanel(), 1280, 720, 3);
    ASSERT_EQ(help.parts.size(), 3u);
    EXPECT_EQ(help.parts[1].lines, 1);
    EXPECT_EQ(help.parts[2].lines, 2);
    const PanelLayout wide = layoutPanel(helpPanel(), 1280, 720, 1);
    EXPECT_LT(wide.parts[1].x[1], wide.parts[2].x[1]) << "the keyboard's actions stand closer to their keys";
}

}  // namespace
}  // namespace quorvel::app
