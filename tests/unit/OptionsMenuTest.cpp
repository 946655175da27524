// The options screen's rules without a window: turning pages, stepping
// values within their limits, binding a key (and refusing one in use), and
// saving only what the player changed.
#include <gtest/gtest.h>

#include "app/data/SettingsText.h"
#include "app/options/OptionsMenu.h"

namespace quorvel::app {
namespace {

OptionsMenu menuOn(MenuPage page, const Settings& s = Settings{}) {
    OptionsMenu menu = openMenu(s, {{1280, 720}, {800, 600}, {1920, 1080}}, 1280, 720);
    while (menu.page != page) stepMenu(menu, MenuInput::Right);
    return menu;
}

// Moves the cursor down to the row with this item.
void moveTo(OptionsMenu& menu, MenuItem item, std::size_t action = 0) {
    for (int i = 0; i < 40; ++i) {
        const MenuRow row = pageRows(menu.page)[menu.cursor];
        if (row.item == item && row.action == action) return;
        stepMenu(menu, MenuInput::Down);
    }
    FAIL() << "no such row";
}

TEST(OptionsMenu, PagesTurnBothWaysAndTheCursorWraps) {
    OptionsMenu menu = menuOn(MenuPage::Display);
    stepMenu(menu, MenuInput::Left);
    EXPECT_EQ(menu.page, MenuPage::Controls);
    stepMenu(menu, MenuInput::Up);
    EXPECT_EQ(pageRows(menu.page)[menu.cursor].item, MenuItem::ResetControls);
    stepMenu(menu, MenuInput::Down);
    EXPECT_EQ(menu.cursor, 0);
    EXPECT_EQ(stepMenu(menu, MenuInput::Close), MenuChange::Closed);
}

TEST(OptionsMenu, VolumesStepByTenWithinTheirRangeAndAreHeardAtOnce) {
    OptionsMenu menu = menuOn(MenuPage::Sound);
    moveTo(menu, MenuItem::MusicVolume);
    EXPECT_EQ(stepMenu(menu, MenuInput::Right), MenuChange::Sound);
    EXPECT_EQ(menu.settings.musicVolume, 100);
    for (int i = 0; i < 3; ++i) stepMenu(menu, MenuInput::Left);
    EXPECT_EQ(menu.settings.musicVolume, 70);
    for (int i = 0; i < 12; ++i) stepMenu(menu, MenuInput::Left);
    EXPECT_EQ(menu.settings.musicVolume, 0);
    EXPECT_EQ(menu.settings.masterVolume, 100);
}

TEST(OptionsMenu, DisplayValuesStepThroughTheirChoices) {
    OptionsMenu menu = menuOn(MenuPage::Display);
    moveTo(menu, MenuItem::WindowSize);
    EXPECT_EQ(stepMenu(menu, MenuInput::Right), MenuChange::Window);
    EXPECT_EQ(*menu.settings.width, 1920);
    stepMenu(menu, MenuInput::Left), stepMenu(menu, MenuInput::Left);
    EXPECT_EQ(*menu.settings.width, 800);
    EXPECT_EQ(*menu.settings.height, 600);

    moveTo(menu, MenuItem::HudScale);
    EXPECT_FALSE(menu.settings.hudScale) << "auto by default";
    EXPECT_EQ(stepMenu(menu, MenuInput::Right), MenuChange::Hud);
    EXPECT_EQ(menu.settings.hudScale, 1.0f);
    stepMenu(menu, MenuInput::Right);
    EXPECT_EQ(menu.settings.hudScale, 1.5f);
    for (int i = 0; i < 3; ++i) stepMenu(menu, MenuInput::Left);
    EXPECT_FALSE(menu.settings.hudScale) << "below 1 is auto";
    stepMenu(menu, MenuInput::Right);
    EXPECT_EQ(menu.settings.hudScale, 1.0f);
    for (int i = 0; i < 9; ++i) stepMenu(menu, MenuInput::Right);
    EXPECT_EQ(menu.settings.hudScale, 4.0f);

    moveTo(menu, MenuItem::FrameCap);
    stepMenu(menu, MenuInput::Right);
    EXPECT_EQ(menu.settings.frameCap, 30);
    stepMenu(menu, MenuInput::Left), stepMenu(menu, MenuInput::Left);
    EXPECT_EQ(menu.settings.frameCap, 0);
}

TEST(OptionsMenu, AKeyInUseIsRefusedNamingItsActionAndAFreeOneIsTaken) {
    OptionsMenu menu = menuOn(MenuPage::Controls);
    moveTo(menu, MenuItem::KeyBinding, 4);  // faster
    stepMenu(menu, MenuInput::Pick);
    ASSERT_TRUE(menu.binding);
    EXPECT_EQ(stepMenu(menu, MenuInput::Down), MenuChange::None) << "the next key is the binding's";

    EXPECT_EQ(bindPressed(menu, 'A'), MenuChange::None);
    EXPECT_EQ(menu.message, "A is already the key of Steer left");
    EXPECT_EQ(menu.settings.keys[4], 'K');
    EXPECT_FALSE(menu.binding);

    stepMenu(menu, MenuInput::Pick);
    EXPECT_EQ(bindPressed(menu, 257), MenuChange::None) << "Esc gives up";
    EXPECT_EQ(menu.settings.keys[4], 'K');

    stepMenu(menu, MenuInput::Pick);
    EXPECT_EQ(bindPressed(menu, 'J'), MenuChange::Controls);
    EXPECT_EQ(menu.settings.keys[4], 'J');
    EXPECT_EQ(menu.message, "Fall faster is now J");
    // Rebinding an action to its own key is no conflict.
    stepMenu(menu, MenuInput::Pick);
    EXPECT_EQ(bindPressed(menu, 'J'), MenuChange::Controls);

    moveTo(menu, MenuItem::ResetControls);
    EXPECT_EQ(stepMenu(menu, MenuInput::Pick), MenuChange::Controls);
    EXPECT_EQ(menu.settings.keys, defaultKeyBindings());
}

TEST(OptionsMenu, OnlyWhatThePlayerChangedIsSaved) {
    Settings saved;  // the file: no size
    Settings inEffect = saved;
    inEffect.width = 640, inEffect.height = 480, inEffect.fullscreen = false;  // from the command line
    OptionsMenu menu = menuOn(MenuPage::Sound, inEffect);
    moveTo(menu, MenuItem::Mute);
    stepMenu(menu, MenuInput::Pick);
    toggleMute(menu), toggleMute(menu);
    const Settings merged = mergeChanges(saved, menu);
    EXPECT_TRUE(merged.mute);
    EXPECT_FALSE(merged.width) << "the command line's size is for its run only";
    EXPECT_TRUE(merged.fullscreen);
}

TEST(OptionsMenu, TheScreenShowsTheChosenRowAndTheValues) {
    OptionsMenu menu = menuOn(MenuPage::Sound);
    moveTo(menu, MenuItem::EffectsVolume);
    stepMenu(menu, MenuInput::Left);
    const std::vector<MenuLine> lines = menuLines(menu);
    int selected = 0;
    for (const MenuLine& line : lines) selected += line.selected;
    EXPECT_EQ(selected, 1);
    bool found = false;
    for (const MenuLine& line : lines) found = found || (line.selected && line.text == "Effects volume: 90");
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace quorvel::app
