// The options screen's rules: three pages (display, sound, controls), a
// cursor, values changed a step at a time, and a key binding that waits for
// the next key. Plain data: the screen (OptionsScreen.h) reads the keys,
// applies what changed and draws menuLines().
//
// The menu edits a copy of the settings in effect and notes which keys of
// the file the player changed; only those are saved, so a size given on the
// command line for one run is not written unless the player picks a size.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/data/Settings.h"

namespace quorvel::app {

enum class MenuPage { Display, Sound, Controls };
constexpr int kMenuPageCount = 3;

enum class MenuItem {
    Page,  // the first row: Left/Right turn the page
    FullScreen, WindowSize, VSync, FrameCap, HudScale,
    MasterVolume, MusicVolume, EffectsVolume, Mute,
    KeyBinding, MouseSensitivity, InvertLook, ResetControls,
};

struct MenuRow {
    MenuItem item = MenuItem::Page;
    std::size_t action = 0;  // KeyBinding: index in kKeyActions
};

enum class MenuInput { Up, Down, Left, Right, Pick, Close };

// What a step changed, for the screen to apply at once.
enum class MenuChange { None, Window, Display, Sound, Hud, Controls, Closed };

struct OptionsMenu {
    MenuPage page = MenuPage::Display;
    int cursor = 0;                       // row on the page
    std::optional<std::size_t> binding;   // waiting for a key for this action
    std::string message;                  // the last refusal or news, under the rows
    std::vector<std::pair<int, int>> sizes;  // window sizes the monitor offers (pixels)
    Settings settings;                    // as shown and in effect
    std::set<std::string> changedKeys;    // file keys the player changed
};

// A menu on the settings in effect, with the monitor's sizes (the current
// size is added when the monitor does not list it).
OptionsMenu openMenu(const Settings& inEffect, std::vector<std::pair<int, int>> sizes, int windowWidth,
                     int windowHeight);

std::vector<MenuRow> pageRows(MenuPage page);

MenuChange stepMenu(OptionsMenu& menu, MenuInput input);

// While binding: the key pressed (legacy code). Esc ends the binding and
// keeps the action's key; a key another action has is refused with a
// message naming that action, and the binding waits for another key.
MenuChange bindPressed(OptionsMenu& menu, int legacyKey);

// Mute on or off (its key works on the screen too), said in the message.
MenuChange toggleMute(OptionsMenu& menu);

// The screen's lines, top to bottom: the heading, the page row (arrows
// towards the pages there are), the page's rows, the message (empty when
// there is none) and the help, one line per key (none while a key is being
// bound: the message says how to keep the old one); the row under the cursor
// is marked. The screen (OptionsLayout.h) keeps the heading and the page
// row in place and scrolls the rows between them and the message.
enum class MenuLineRole { Heading, Page, Row, Message, Help };
struct MenuLine {
    std::string text;
    bool selected = false;
    MenuLineRole role = MenuLineRole::Row;
};
std::vector<MenuLine> menuLines(const OptionsMenu& menu);

// The saved settings with the player's changes of this menu copied in.
Settings mergeChanges(const Settings& saved, const OptionsMenu& menu);

// The steps of the stepped values.
constexpr int kFrameCapSteps[] = {0, 30, 60, 120, 144, 240};
constexpr int kVolumeStep = 10;

}  // namespace quorvel::app
