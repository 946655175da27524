// The options screen's rules without a window: turning pages, stepping
// values within their limits, binding a key (refusing one in use and
// waiting for another, Esc ending the binding and not the screen), saving
// only what the player changed, and where the screen's lines stand: never
// on the statistics line, the altitude read-out, the gauge or the hits line,
// on an option line or a flat spin's lines only where nothing clear of them
// shows a row, the heading and the page row in place while the rows scroll.
#include <gtest/gtest.h>

#include "app/data/SettingsText.h"
#include "app/input/KeyMap.h"
#include "app/options/OptionsLayout.h"
#include "app/options/OptionsMenu.h"
#include "app/options/OptionsScreen.h"
#include "app/options/PlayerOptions.h"
#include "app/state/GameState.h"
#include "platform/ScriptedBackend.h"
#include "support/HandedInput.h"

namespace quorvel::app {
namespace {

// Opens the menu on the Display page, the first one, and presses Right until the wanted page
// shows. Right turns pages only because the cursor starts on the page row; on another row it would
// step that row's value and the loop would not end.
OptionsMenu menuOn(MenuPage page, const Settings& s = Settings{}) {
    // The sizes are out of order on purpose. From 1280x720, Right must reach 1920 and the next
    // smaller size must be 800, so the steps follow size and not the order of this list.
    OptionsMenu menu = openMenu(s, {{1280, 720}, {800, 600}, {1920, 1080}}, 1280, 720);
    while (menu.page != page) stepMenu(menu, MenuInput::Right);
    return menu;
}

// Moves the cursor down to the row with this item.
void moveTo(OptionsMenu& menu, MenuItem item, std::size_t action = 0) {
    // Down wraps from the last row to the first, so a row that is missing would be looked for
    // without end; the limit of 40 steps turns that into a failure.
    for (int i = 0; i < 40; ++i) {
        const MenuRow row = pageRows(menu.page)[menu.cursor];
        // The item alone does not tell the key rows apart, as they share KeyBinding; the action
        // does. Rows of other kinds are found with the default action of 0.
        if (row.item == item && row.action == action) return;
        stepMenu(menu, MenuInput::Down);
    }
    // FAIL returns from this helper only, and needs it to return void. The calling test goes on
    // with the cursor where the search left it.
    FAIL() << "no such row";
}

std::string pageRowText(const OptionsMenu& menu) {
    for (const MenuLine& line : menuLines(menu))
        if (line.role == MenuLineRole::Page) return line.text;
    return "";
}

TEST(OptionsMenu, PagesTurnBothWaysUpToTheLastWithArrowsTowardsThePagesThereAreAndTheCursorWraps) {
    OptionsMenu menu = menuOn(MenuPage::Display);
    // An arrow stands only on a side that has a page to turn to: the first page has just the right
    // one, Sound both, and Controls just the left one.
    EXPECT_EQ(pageRowText(menu), "Display  >");
    stepMenu(menu, MenuInput::Left);
    EXPECT_EQ(menu.page, MenuPage::Display) << "no page before the first";
    stepMenu(menu, MenuInput::Right);
    EXPECT_EQ(pageRowText(menu), "<  Sound  >");
    stepMenu(menu, MenuInput::Right);
    EXPECT_EQ(pageRowText(menu), "<  Controls");
    stepMenu(menu, MenuInput::Right);
    EXPECT_EQ(menu.page, MenuPage::Controls) << "no page after the last";
    // The cursor is still on the page row, row 0, so Up has to wrap to the last row of the page
    // and the Down after it has to wrap back.
    stepMenu(menu, MenuInput::Up);
    EXPECT_EQ(pageRows(menu.page)[menu.cursor].item, MenuItem::ResetControls);
    stepMenu(menu, MenuInput::Down);
    EXPECT_EQ(menu.cursor, 0);
    stepMenu(menu, MenuInput::Left);
    EXPECT_EQ(menu.page, MenuPage::Sound);
    EXPECT_EQ(stepMenu(menu, MenuInput::Close), MenuChange::Closed);
}

TEST(OptionsMenu, VolumesStepByTenWithinTheirRangeAndAreHeardAtOnce) {
    OptionsMenu menu = menuOn(MenuPage::Sound);
    moveTo(menu, MenuItem::MusicVolume);
    EXPECT_EQ(stepMenu(menu, MenuInput::Right), MenuChange::Sound);
    EXPECT_EQ(menu.settings.musicVolume, 100);
    for (int i = 0; i < 3; ++i) stepMenu(menu, MenuInput::Left);
    EXPECT_EQ(menu.settings.musicVolume, 70);
    // Seven of the twelve presses bring 70 down to 0; the other five must leave it there and not
    // go below.
    for (int i = 0; i < 12; ++i) stepMenu(menu, MenuInput::Left);
    EXPECT_EQ(menu.settings.musicVolume, 0);
    // Stepping one volume leaves the others alone.
    EXPECT_EQ(menu.settings.masterVolume, 100);
}

TEST(OptionsMenu, DisplayValuesStepThroughTheirChoices) {
    OptionsMenu menu = menuOn(MenuPage::Display);
    moveTo(menu, MenuItem::WindowSize);
    EXPECT_EQ(stepMenu(menu, MenuInput::Right), MenuChange::Window);
    EXPECT_EQ(*menu.settings.width, 1920);
    // Two steps down from 1920 pass 1280 and end at 800. Width and height change together as one
    // choice.
    stepMenu(menu, MenuInput::Left), stepMenu(menu, MenuInput::Left);
    EXPECT_EQ(*menu.settings.width, 800);
    EXPECT_EQ(*menu.settings.height, 600);

    moveTo(menu, MenuItem::HudScale);
    EXPECT_FALSE(menu.settings.hudScale) << "auto by default";
    EXPECT_EQ(stepMenu(menu, MenuInput::Right), MenuChange::Hud);
    EXPECT_EQ(menu.settings.hudScale, 1.0f);
    stepMenu(menu, MenuInput::Right);
    EXPECT_EQ(menu.settings.hudScale, 1.5f);
    // From 1.5 the first Left gives 1.0, the second auto (an empty value), and the third must stay
    // on auto.
    for (int i = 0; i < 3; ++i) stepMenu(menu, MenuInput::Left);
    EXPECT_FALSE(menu.settings.hudScale) << "below 1 is auto";
    // A single Right is enough to come back to 1.0, so the extra Left above was not counted up
    // somewhere.
    stepMenu(menu, MenuInput::Right);
    EXPECT_EQ(menu.settings.hudScale, 1.0f);
    // Nine steps of 0.5 from 1.0 would make 5.5; the value has to stop at the upper limit of 4.0.
    for (int i = 0; i < 9; ++i) stepMenu(menu, MenuInput::Right);
    EXPECT_EQ(menu.settings.hudScale, 4.0f);

    moveTo(menu, MenuItem::FrameCap);
    stepMenu(menu, MenuInput::Right);
    EXPECT_EQ(menu.settings.frameCap, 30);
    // There is one Left more than there were Rights, so the cap must rest at 0 and neither wrap to
    // the highest choice nor turn negative.
    stepMenu(menu, MenuInput::Left), stepMenu(menu, MenuInput::Left);
    EXPECT_EQ(menu.settings.frameCap, 0);
}

TEST(OptionsMenu, AKeyInUseIsRefusedNamingItsActionAndAFreeOneIsTaken) {
    OptionsMenu menu = menuOn(MenuPage::Controls);
    // The action number is also the index into settings.keys: action 4 is the row labelled "Fall
    // faster", and its key is keys[4], K by default.
    moveTo(menu, MenuItem::KeyBinding, 4);  // faster
    stepMenu(menu, MenuInput::Pick);
    ASSERT_TRUE(menu.binding);
    // While a binding waits, stepMenu must not move the cursor; key presses go to bindPressed
    // instead, and it alone decides when the waiting ends.
    EXPECT_EQ(stepMenu(menu, MenuInput::Down), MenuChange::None) << "the next key is the binding's";

    EXPECT_EQ(bindPressed(menu, 'A'), MenuChange::None);
    EXPECT_EQ(menu.message, "A is already the key of Steer left; press another (Esc: keep K)");
    EXPECT_EQ(menu.settings.keys[4], 'K');
    EXPECT_TRUE(menu.binding) << "a refused key leaves the binding waiting";
    // A second key in use is refused as well, so the binding waits through any number of refusals
    // and not just one.
    EXPECT_EQ(bindPressed(menu, 'D'), MenuChange::None);
    EXPECT_TRUE(menu.binding);

    // Esc goes through bindPressed like any other key while a binding waits. It reports None, as
    // no key changed and there is nothing to apply.
    EXPECT_EQ(bindPressed(menu, 257), MenuChange::None) << "Esc ends the binding";
    EXPECT_FALSE(menu.binding);
    EXPECT_EQ(menu.settings.keys[4], 'K');
    EXPECT_EQ(menu.message, "Fall faster keeps K");

    stepMenu(menu, MenuInput::Pick);
    // A free key is stored, ends the waiting and reports Controls, which tells the caller that the
    // bindings changed.
    EXPECT_EQ(bindPressed(menu, 'J'), MenuChange::Controls);
    EXPECT_EQ(menu.settings.keys[4], 'J');
    EXPECT_EQ(menu.message, "Fall faster is now J");
    // Rebinding an action to its own key is no conflict.
    stepMenu(menu, MenuInput::Pick);
    EXPECT_EQ(bindPressed(menu, 'J'), MenuChange::Controls);

    // Action 4 is on J by now, so the comparison with the defaults holds only if the reset really
    // puts K back.
    moveTo(menu, MenuItem::ResetControls);
    EXPECT_EQ(stepMenu(menu, MenuInput::Pick), MenuChange::Controls);
    EXPECT_EQ(menu.settings.keys, defaultKeyBindings());
}

TEST(OptionsMenu, OnlyWhatThePlayerChangedIsSaved) {
    // Two sets of settings are in play: what the file holds, and what this run uses. The menu
    // works on the second, and mergeChanges carries over to the first only the values changed in
    // the menu.
    Settings saved;  // the file: no size
    Settings inEffect = saved;
    inEffect.width = 640, inEffect.height = 480, inEffect.fullscreen = false;  // from the command line
    OptionsMenu menu = menuOn(MenuPage::Sound, inEffect);
    moveTo(menu, MenuItem::Mute);
    stepMenu(menu, MenuInput::Pick);
    // Mute is switched three times in all: on by the Pick, off, then on again. The merged value
    // must be the last state, here on.
    toggleMute(menu), toggleMute(menu);
    const Settings merged = mergeChanges(saved, menu);
    EXPECT_TRUE(merged.mute);
    EXPECT_FALSE(merged.width) << "the command line's size is for its run only";
    // The run is in a window, but the player never touched that row, so the file's own value, true
    // by default, stays.
    EXPECT_TRUE(merged.fullscreen);
}

TEST(OptionsMenu, TheScreenShowsTheChosenRowAndTheValues) {
    OptionsMenu menu = menuOn(MenuPage::Sound);
    moveTo(menu, MenuItem::EffectsVolume);
    stepMenu(menu, MenuInput::Left);
    const std::vector<MenuLine> lines = menuLines(menu);
    int selected = 0;
    // Each selected line adds 1, so the sum shows that exactly one line is marked, neither none
    // nor two.
    for (const MenuLine& line : lines) selected += line.selected;
    EXPECT_EQ(selected, 1);
    bool found = false;
    for (const MenuLine& line : lines) found = found || (line.selected && line.text == "Effects volume: 90");
    EXPECT_TRUE(found);
}

// The screen in the frame, a key a frame as a player presses them: a key
// another action has is refused and the binding goes on waiting; Esc then
// ends the binding and leaves the screen open, and only the next Esc
// closes it.
TEST(OptionsScreen, EscAfterARefusedKeyEndsTheBindingAndTheScreenStaysOpen) {
    platform::ScriptedBackend display;  // the monitor's sizes, full screen or not
    ASSERT_TRUE(display.openWindow(1280, 720, platform::WindowMode::Hidden));
    platform::setBackend(&display);
    // The destructor also runs when an ASSERT leaves the test early. It closes the screen while
    // the backend is still set, then restores the state and unsets the backend. Being declared
    // after the display, it is destroyed first, so the backend pointer never outlives the object
    // it points to.
    struct PutBack {
        GameState saved = gameState;
        ~PutBack() {
            closeOptionsScreen();
            gameState = saved;
            platform::setBackend(nullptr);
        }
    } putBack;
    gameState.homeScreen = true;
    gameState.windowWidth = 1280, gameState.windowHeight = 720;
    testing::HandedInput input;
    // Each press is a frame of its own: one tapped key is handed in and the screen's pass runs
    // once. Two keys in one frame would not show which of them ended the binding.
    const auto press = [&](int key) {
        input.nextFrame({{key, platform::KeyState::Tapped}});
        optionsScreenPass(gameState, input.controls);
    };
    press(kKeyO);
    ASSERT_TRUE(optionsScreenOpen());
    // Two Rights turn from Display to Controls, Down moves from the page row to the first key row,
    // and Enter starts its binding.
    for (int key : {kKeyRight, kKeyRight, kKeyDown, kKeyEnter}) press(key);  // the controls page: steer left
    press(kKeyD);  // steer right's key
    ASSERT_TRUE(optionsScreenOpen());
    press(kKeyEsc);
    EXPECT_TRUE(optionsScreenOpen()) << "Esc ended the binding, not the screen";
    EXPECT_EQ(playerOptions().inEffect.keys[0], 'A');
    press(kKeyEsc);
    EXPECT_FALSE(optionsScreenOpen()) << "the binding was over: this Esc closes the screen";
}

// --- Where the lines stand ---

OptionsMenu menuWithCursor(MenuPage page, int cursor) {
    // The cursor is set directly, without steps or a range check, so the caller must pass a valid
    // row of that page.
    OptionsMenu menu = menuOn(page);
    menu.cursor = cursor;
    return menu;
}

// Every state of the screen a player reaches: each page with the cursor on
// the page row, in the middle and on the last row, a key waiting to be
// bound and a refused one.
std::vector<std::pair<std::string, OptionsMenu>> screensToShow() {
    std::vector<std::pair<std::string, OptionsMenu>> screens;
    for (MenuPage page : {MenuPage::Display, MenuPage::Sound, MenuPage::Controls}) {
        const int last = static_cast<int>(pageRows(page).size()) - 1;
        const std::string name = pageRowText(menuOn(page));
        // Three pages with three cursor places give nine screens; the two binding screens below
        // make eleven.
        for (int cursor : {0, last / 2, last})
            screens.push_back({name + ", row " + std::to_string(cursor), menuWithCursor(page, cursor)});
    }
    OptionsMenu binding = menuWithCursor(MenuPage::Controls, 7);  // recover from a spin: the longest label
    stepMenu(binding, MenuInput::Pick);
    screens.push_back({"waiting for a key", binding});
    // The waiting screen was stored as a copy, so refusing D, the key of steer right, changes only
    // the screen added next.
    bindPressed(binding, 'D');
    screens.push_back({"a refused key", binding});
    return screens;
}

// What may show beside the screen: the statistics, the last second of the
// lines of keys pressed right before it opened, and when it opens over a
// paused jump, the hits and a flat spin's lines.
struct Beside {
    std::string name;
    std::vector<HudLine> hudLines;
    StatusLines status;
};
// This must stand before kBeside, which copies it: globals in one file are initialized in the
// order they are written.
const std::string kStatistics = "Frame Time: 16.6667 ms, FPS: 60 , no of objects rendered: 123";
const std::vector<Beside> kBeside = {
    {"no HUD line", {}, {}},
    {"the statistics", {{HudRow::Statistics, kStatistics}}, {}},
    {"paused and muted a moment ago",
     {{HudRow::Statistics, kStatistics}, {HudRow::Pause, "Pause: On"}, {HudRow::Mute, "Mute: On"}},
     {"Hits 2 of 5", {}, {}, ""}},
    {"sampling switched a moment ago", {{HudRow::Sampling, "Texture-Sampling: Nearest Neighbor"}}, {}},
    {"paused in a flat spin",
     {},
     {"Hits 4 of 5", {"Flat spin! Tap SPACE 6 more times", "It ends the jump in 9 s"}, {}, ""}},
};

TEST(OptionsLayout, NoLineLeavesThePanelAndThePanelMeetsNothingElseAtEveryScreenAndScale) {
    const std::pair<int, int> windows[] = {{1280, 720}, {1920, 1080}, {3840, 2160}};
    const auto screens = screensToShow();
    for (const float scale : {1.0f, 1.5f, 2.0f, 3.0f}) {
        // The size of text depends on the scale alone, so one measure serves every window and
        // screen at that scale.
        const MenuTextMeasure measure = hudTextMeasure(scale);
        for (const auto& [width, height] : windows)
            for (const Beside& beside : kBeside) {
                const OptionsSurroundings around =
                    optionsSurroundings(width, height, scale, 128100, beside.hudLines, beside.status);
                // The same surroundings with the lines that may be covered moved among those that
                // may not. It is used below to find out whether covering one was really needed.
                OptionsSurroundings strictly{around.always, {}};
                strictly.always.insert(strictly.always.end(), around.whereItCan.begin(), around.whereItCan.end());
                for (const auto& [screenName, menu] : screens) {
                    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " at " +
                                 std::to_string(scale) + ", " + beside.name + ": " + screenName);
                    const OptionsLayout layout = layOutOptions(menuLines(menu), width, height, measure, around);
                    const TextBox& panel = layout.panel;
                    EXPECT_TRUE(panel.x0 >= 0 && panel.y0 >= 0 && panel.x1 <= width && panel.y1 <= height);
                    EXPECT_TRUE(layout.clear);
                    for (const TextBox& other : around.always) EXPECT_FALSE(overlaps(panel, other));
                    bool covers = false;
                    for (const TextBox& other : around.whereItCan) covers = covers || overlaps(panel, other);
                    if (covers) {
                        // Covering a line is accepted only if staying clear of everything fails or
                        // costs more help lines. With no help left out here, a strict layout that
                        // leaves out one justifies the cover; a clear strict layout that also
                        // leaves out none makes the test fail.
                        const OptionsLayout clearOfAll = layOutOptions(menuLines(menu), width, height, measure, strictly);
                        EXPECT_TRUE(!clearOfAll.clear || clearOfAll.helpLeftOut > layout.helpLeftOut)
                            << "it covers a line it could keep clear of";
                    }
                    bool heading = false, page = false, chosen = false, closing = false;
                    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
                        const MenuPlacedLine& line = layout.lines[i];
                        const TextBox box = menuLineBox(line, measure);
                        EXPECT_TRUE(box.x0 >= panel.x0 && box.x1 <= panel.x1 && box.y0 >= panel.y0 && box.y1 <= panel.y1)
                            << line.text;
                        // Comparing with earlier lines only checks each pair once and never a line
                        // with itself.
                        for (std::size_t j = 0; j < i; ++j)
                            EXPECT_FALSE(overlaps(box, menuLineBox(layout.lines[j], measure)))
                                << line.text << " / " << layout.lines[j].text;
                        heading = heading || line.role == MenuPlacedRole::Heading;
                        page = page || line.role == MenuPlacedRole::Page;
                        chosen = chosen || line.selected;
                        // Either text will do: the help naming Esc, or the message of a refused
                        // key, which ends in "(Esc: keep K)" or the like.
                        closing = closing || line.text.find("Esc") != std::string::npos;
                    }
                    EXPECT_TRUE(heading && page && chosen) << "the heading, the page row and the chosen row show";
                    EXPECT_TRUE(closing) << "the help says how to close, or the message how to keep the key";
                }
            }
    }
}

TEST(OptionsLayout, TheRowsScrollBetweenTheHeadingAndTheHelpWhichStayWhereTheyAre) {
    const float scale = 1.5f;
    const MenuTextMeasure measure = hudTextMeasure(scale);
    const OptionsSurroundings around = optionsSurroundings(1280, 720, scale, 128100, {});
    const int last = static_cast<int>(pageRows(MenuPage::Controls).size()) - 1;
    std::vector<OptionsLayout> layouts;
    for (int cursor : {1, last / 2, last})
        layouts.push_back(layOutOptions(menuLines(menuWithCursor(MenuPage::Controls, cursor)), 1280, 720, measure, around));
    // Collects text and height of the lines with one role, so equal results mean the same lines,
    // in the same order, at the same places.
    const auto placed = [](const OptionsLayout& layout, MenuPlacedRole role) {
        std::vector<std::pair<std::string, double>> lines;
        for (const MenuPlacedLine& line : layout.lines)
            if (line.role == role) lines.push_back({line.text, line.y});
        return lines;
    };
    // If the whole page fitted, the checks below would prove nothing about scrolling, so the test
    // stops here in that case.
    ASSERT_LT(layouts[0].rowsShown, layouts[0].rowCount) << "the controls page scrolls at 1280x720 and 1.5";
    EXPECT_EQ(layouts[0].firstRow, 0);
    EXPECT_GT(layouts[1].firstRow, 0);
    EXPECT_EQ(layouts[2].firstRow + layouts[2].rowsShown, layouts[2].rowCount) << "the last row shows";
    for (const OptionsLayout& layout : layouts) {
        EXPECT_EQ(placed(layout, MenuPlacedRole::Heading), placed(layouts[0], MenuPlacedRole::Heading));
        EXPECT_EQ(placed(layout, MenuPlacedRole::Page), placed(layouts[0], MenuPlacedRole::Page));
        EXPECT_EQ(placed(layout, MenuPlacedRole::Help), placed(layouts[0], MenuPlacedRole::Help));
        EXPECT_EQ(layout.panel.x0, layouts[0].panel.x0);
        EXPECT_EQ(layout.panel.y0, layouts[0].panel.y0);
        // at(0) throws when there is no position line, which fails the test instead of reading
        // past the end.
        const std::string position = placed(layout, MenuPlacedRole::Position).at(0).first;
        // firstRow counts from 0 and the text from 1: with firstRow 2 and 5 of 9 rows shown it
        // reads "rows 3-7 of 9".
        EXPECT_EQ(position, "rows " + std::to_string(layout.firstRow + 1) + "-" +
                                std::to_string(layout.firstRow + layout.rowsShown) + " of " +
                                std::to_string(layout.rowCount));
    }
}

}  // namespace
}  // namespace quorvel::app
