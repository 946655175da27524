// The ghost's key is an action like every other key: the options screen
// refuses G to another action while the ghost has it and lets the ghost
// move; the ghost then shows and hides with the player's key, not with G;
// and what is kept of a jump holds the ghost's standard key.
#include <gtest/gtest.h>

#include "app/draw/FramePicture.h"
#include "app/frame/OptionHud.h"
#include "app/frame/RecordKeeper.h"
#include "app/input/KeyBindings.h"
#include "app/options/OptionsMenu.h"
#include "app/state/GameState.h"
#include "support/HandedInput.h"

namespace quorvel::app {
namespace {

std::size_t actionOf(int defaultKey) { return *actionWithKey(defaultKeyBindings(), defaultKey); }

// The options screen's controls page, waiting for the new key of the action.
OptionsMenu bindingOf(OptionsMenu menu, int defaultKey) {
    while (menu.page != MenuPage::Controls) stepMenu(menu, MenuInput::Right);
    const std::vector<MenuRow> rows = pageRows(menu.page);
    while (!(rows[menu.cursor].item == MenuItem::KeyBinding && rows[menu.cursor].action == actionOf(defaultKey)))
        stepMenu(menu, MenuInput::Down);
    stepMenu(menu, MenuInput::Pick);
    return menu;
}

TEST(GhostKey, TheOptionsScreenRefusesGToAnotherActionAndMovesTheGhost) {
    OptionsMenu menu = bindingOf(openMenu(Settings{}, {}, 1280, 720), kKeyP);
    EXPECT_EQ(bindPressed(menu, 'G'), MenuChange::None);
    EXPECT_EQ(menu.message.rfind("G is already the key of Ghost", 0), 0u) << menu.message;
    EXPECT_EQ(menu.settings.keys[actionOf(kKeyP)], 'P');
    EXPECT_TRUE(menu.binding) << "still waiting for another key";
    bindPressed(menu, kKeyEsc);  // pause keeps P

    menu = bindingOf(menu, kKeyG);
    EXPECT_EQ(bindPressed(menu, 'J'), MenuChange::Controls);
    EXPECT_EQ(menu.message, "Ghost is now J");
    menu = bindingOf(menu, kKeyP);
    EXPECT_EQ(bindPressed(menu, 'G'), MenuChange::Controls) << "G is free once the ghost has moved";
    EXPECT_EQ(menu.changedKeys.count("key.ghost"), 1u);
}

TEST(GhostKey, TheGhostShowsAndHidesWithThePlayersKeyAndIsKeptByAction) {
    KeyBindings keys = defaultKeyBindings();
    keys[actionOf(kKeyG)] = 'J';
    keys[actionOf(kKeyP)] = 'G';
    bindKeys(keys);
    RecordKeeper keeper(Jumper::Player, false, true);
    RecordKeeperScope scope(keeper);
    const GameState saved = gameState;
    gameState = GameState();

    testing::HandedInput in;
    FramePicture picture;
    in.tap('G');
    optionHudPass(0.01, in.controls, picture);
    EXPECT_TRUE(keeper.ghostShown()) << "G pauses now, it does not hide the ghost";
    EXPECT_TRUE(gameState.options.paused);
    in.tap('J');
    optionHudPass(0.01, in.controls, picture);
    EXPECT_FALSE(keeper.ghostShown());
    EXPECT_EQ(picture.hudLines.back().text, "Ghost: Off");

    EXPECT_EQ(actionKeyFor('J'), kKeyG) << "a jump keeps the ghost's standard key";
    EXPECT_EQ(actionKeyFor('G'), kKeyP);
    gameState = saved;
    bindKeys(defaultKeyBindings());
}

}  // namespace
}  // namespace quorvel::app
