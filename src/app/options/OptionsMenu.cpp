/*
 * Keeps the options screen's state and turns input into changes of a working copy of the settings.
 * openMenu makes the copy, stepMenu moves the cursor or changes the chosen row, and menuLines
 * builds the text from the same state. Once a key row is picked, menu.binding is set and stepMenu
 * ignores input until bindPressed takes a key or Esc. The returned MenuChange tells the caller
 * which kind of setting to put into effect; nothing is applied or saved here. Changes note their
 * setting's name, and mergeChanges carries only the noted ones into the saved settings.
 */
#include "app/options/OptionsMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/data/SettingsText.h"
#include "platform/KeyNames.h"

namespace quorvel::app {

namespace {

// The same legacy code as kKeyEsc in KeyMap.h; the two must stay equal for Esc to end a binding.
constexpr int kEscapeKey = 257;
// Indexed by the number of the MenuPage, so the order must follow that enum and there must be a
// name for each of the kMenuPageCount pages.
constexpr const char* kPageNames[] = {"Display", "Sound", "Controls"};

const char* onOff(bool value) { return value ? "On" : "Off"; }

// %g drops trailing zeros and rounds to six digits, so 2.0f reads "2" and 0.1f reads "0.1" in
// spite of its inexact float value.
std::string decimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

int stepVolume(int volume, int direction) { return std::clamp(volume + direction * kVolumeStep, 0, kVolumeMax); }

// Finds the last step not above the cap, then moves one step from it. A cap between two steps
// therefore goes down to the lower one and up to the upper one; at either end the value stays.
int stepFrameCap(int cap, int direction) {
    const int count = static_cast<int>(std::size(kFrameCapSteps));
    int at = 0;
    while (at + 1 < count && kFrameCapSteps[at + 1] <= cap) ++at;
    if (kFrameCapSteps[at] != cap && direction < 0) return kFrameCapSteps[at];  // a value from the file
    return kFrameCapSteps[std::clamp(at + direction, 0, count - 1)];
}

// An empty value means auto and counts as 0.5, one step below 1. So a step up from auto gives 1, a
// step down from 1 gives auto again, and a step up from 4 stays at 4.
std::optional<float> stepHudScale(std::optional<float> scale, int direction) {
    // auto, 1, 1.5, ... 4
    const float now = scale ? *scale : 0.5f;
    const float next = now + 0.5f * static_cast<float>(direction);
    if (next < 1.0f) return std::nullopt;
    return std::min(next, 4.0f);
}

// At 2 the step depends on the direction: up gives 2.5, down gives 1.9. The 1e-4 margins let a
// float that is only nearly 2 count as 2.
float stepSensitivity(float value, int direction) {
    // Tenths up to 2, halves above.
    const float step = (value > 2.0f + 1e-4f || (direction > 0 && value >= 2.0f - 1e-4f)) ? 0.5f : 0.1f;
    // Rounding to whole tenths keeps float errors from adding up over many steps, which would show
    // in the row's text.
    const float next = std::round((value + step * static_cast<float>(direction)) * 10.0f) / 10.0f;
    return std::clamp(next, kMouseSensitivityMin, kMouseSensitivityMax);
}

// The name must be one that settingValueText and setSettingFromText know, because mergeChanges
// copies the value by it.
void note(OptionsMenu& menu, const std::string& key) { menu.changedKeys.insert(key); }

// How a binding ends without a new key.
std::string keepHint(const OptionsMenu& menu, std::size_t action) {
    return " (Esc: keep " + platform::keyName(menu.settings.keys[action]) + ")";
}

// The search stops at the last action, so a name that is not in the table gives that action's
// index and never one out of range.
std::size_t actionNamed(const std::string& name) {
    std::size_t action = 0;
    while (action + 1 < kKeyActionCount && kKeyActions[action].name != name) ++action;
    return action;
}

// The direction is -1 or +1. Switches ignore it and flip either way, while values stop at their
// ends instead of wrapping.
MenuChange changeValue(OptionsMenu& menu, const MenuRow& row, int direction) {
    Settings& s = menu.settings;
    switch (row.item) {
        case MenuItem::Page: {
            // The cursor needs no change here: the page row is the first row of every page, so it
            // stays chosen on the new one.
            const int page = std::clamp(static_cast<int>(menu.page) + direction, 0, kMenuPageCount - 1);
            menu.page = static_cast<MenuPage>(page);
            return MenuChange::None;
        }
        case MenuItem::FullScreen: s.fullscreen = !s.fullscreen, note(menu, "fullscreen"); return MenuChange::Window;
        case MenuItem::WindowSize: {
            // With no sizes the upper bound of the clamp below would be -1, under its lower bound
            // of 0.
            if (menu.sizes.empty()) return MenuChange::None;
            const std::pair<int, int> now{s.width.value_or(0), s.height.value_or(0)};
            auto at = std::find(menu.sizes.begin(), menu.sizes.end(), now);
            // A size that is not in the list goes to the first entry, whichever the direction.
            int index = at == menu.sizes.end() ? 0 : static_cast<int>(at - menu.sizes.begin()) + direction;
            index = std::clamp(index, 0, static_cast<int>(menu.sizes.size()) - 1);
            s.width = menu.sizes[index].first;
            s.height = menu.sizes[index].second;
            // Width and height are separate settings, so both are noted; with one alone,
            // mergeChanges could save a mixed size.
            note(menu, "width"), note(menu, "height");
            return MenuChange::Window;
        }
        case MenuItem::VSync: s.vsync = !s.vsync, note(menu, "vsync"); return MenuChange::Display;
        case MenuItem::FrameCap: s.frameCap = stepFrameCap(s.frameCap, direction), note(menu, "frame_cap"); return MenuChange::Display;
        case MenuItem::HudScale: s.hudScale = stepHudScale(s.hudScale, direction), note(menu, "hud_scale"); return MenuChange::Hud;
        case MenuItem::MasterVolume: s.masterVolume = stepVolume(s.masterVolume, direction), note(menu, "master_volume"); return MenuChange::Sound;
        case MenuItem::MusicVolume: s.musicVolume = stepVolume(s.musicVolume, direction), note(menu, "music_volume"); return MenuChange::Sound;
        case MenuItem::EffectsVolume: s.effectsVolume = stepVolume(s.effectsVolume, direction), note(menu, "effects_volume"); return MenuChange::Sound;
        case MenuItem::Mute: s.mute = !s.mute, note(menu, "mute"); return MenuChange::Sound;
        case MenuItem::MouseSensitivity:
            s.mouseSensitivity = stepSensitivity(s.mouseSensitivity, direction), note(menu, "mouse_sensitivity");
            return MenuChange::Controls;
        case MenuItem::InvertLook: s.invertLook = !s.invertLook, note(menu, "invert_look"); return MenuChange::Controls;
        case MenuItem::KeyBinding:
        case MenuItem::ResetControls: return MenuChange::None;  // picked with Enter
    }
    return MenuChange::None;
}

MenuChange pick(OptionsMenu& menu, const MenuRow& row) {
    switch (row.item) {
        case MenuItem::KeyBinding:
            // Only starts the wait. The binding itself stays as it is until bindPressed accepts a
            // key.
            menu.binding = row.action;
            menu.message = std::string("Press the new key for ") + kKeyActions[row.action].label + keepHint(menu, row.action);
            return MenuChange::None;
        case MenuItem::ResetControls: {
            // A freshly made Settings supplies the defaults, so they are not written out a second
            // time here.
            const Settings defaults;
            menu.settings.keys = defaults.keys;
            menu.settings.mouseSensitivity = defaults.mouseSensitivity;
            menu.settings.invertLook = defaults.invertLook;
            note(menu, "mouse_sensitivity"), note(menu, "invert_look");
            // Every key is noted, even one that already had its default, so that the saved
            // settings get the whole default set and no older binding stays among them.
            for (const KeyAction& action : kKeyActions) note(menu, std::string("key.") + action.name);
            menu.message = "Controls back to their defaults";
            return MenuChange::Controls;
        }
        default: return changeValue(menu, row, +1);  // a switch flips, a value steps up
    }
}

std::string rowText(const OptionsMenu& menu, const MenuRow& row) {
    const Settings& s = menu.settings;
    switch (row.item) {
        case MenuItem::Page: {
            const int page = static_cast<int>(menu.page);
            // An arrow shows only where there is a page to go to: "Display  >", "<  Sound  >", "<
            // Controls".
            return std::string(page > 0 ? "<  " : "") + kPageNames[page] + (page + 1 < kMenuPageCount ? "  >" : "");
        }
        case MenuItem::FullScreen: return std::string("Full screen: ") + onOff(s.fullscreen);
        case MenuItem::WindowSize:
            if (!s.width || !s.height) return "Window size: as asked at start";
            return "Window size: " + std::to_string(*s.width) + " x " + std::to_string(*s.height);
        case MenuItem::VSync: return std::string("Vertical sync: ") + onOff(s.vsync);
        case MenuItem::FrameCap:
            return "Frame cap: " + (s.frameCap == 0 ? std::string("none") : std::to_string(s.frameCap) + " per second");
        case MenuItem::HudScale: return "HUD scale: " + (s.hudScale ? decimal(*s.hudScale) : std::string("auto"));
        case MenuItem::MasterVolume: return "Master volume: " + std::to_string(s.masterVolume);
        case MenuItem::MusicVolume: return "Music volume: " + std::to_string(s.musicVolume);
        case MenuItem::EffectsVolume: return "Effects volume: " + std::to_string(s.effectsVolume);
        case MenuItem::Mute: return std::string("Mute: ") + onOff(s.mute);
        case MenuItem::KeyBinding: {
            std::string text = std::string(kKeyActions[row.action].label) + ": ";
            // While no binding is under way the optional is empty and equals no action, so each
            // row shows its key; during one, only the waiting row shows dots.
            return text + (menu.binding == row.action ? "..." : platform::keyName(s.keys[row.action]));
        }
        case MenuItem::MouseSensitivity: return "Mouse sensitivity: " + decimal(s.mouseSensitivity);
        case MenuItem::InvertLook: return std::string("Invert look: ") + onOff(s.invertLook);
        case MenuItem::ResetControls: return "Reset controls to defaults";
    }
    return "";
}

}  // namespace

OptionsMenu openMenu(const Settings& inEffect, std::vector<std::pair<int, int>> sizes, int windowWidth,
                     int windowHeight) {
    OptionsMenu menu;
    menu.settings = inEffect;
    // If either side is missing, both come from the window, so the pair is a size that really
    // belongs together. Neither is noted as changed, so opening the screen alone does not save a
    // size.
    if (!menu.settings.width || !menu.settings.height) {
        menu.settings.width = windowWidth;
        menu.settings.height = windowHeight;
    }
    const std::pair<int, int> now{*menu.settings.width, *menu.settings.height};
    // The present size joins the list so that the window size row can step from it to its
    // neighbours.
    if (std::find(sizes.begin(), sizes.end(), now) == sizes.end()) sizes.push_back(now);
    // Pairs sort by width, then height: 1280 x 720, 1280 x 800, 1920 x 1080.
    std::sort(sizes.begin(), sizes.end());
    menu.sizes = std::move(sizes);
    return menu;
}

// The position in this list is what menu.cursor counts, so stepMenu and menuLines must both take
// their rows from here.
std::vector<MenuRow> pageRows(MenuPage page) {
    std::vector<MenuRow> rows{{MenuItem::Page}};
    switch (page) {
        case MenuPage::Display:
            for (MenuItem item : {MenuItem::FullScreen, MenuItem::WindowSize, MenuItem::VSync, MenuItem::FrameCap,
                                  MenuItem::HudScale})
                rows.push_back({item});
            break;
        case MenuPage::Sound:
            for (MenuItem item : {MenuItem::MasterVolume, MenuItem::MusicVolume, MenuItem::EffectsVolume, MenuItem::Mute})
                rows.push_back({item});
            break;
        case MenuPage::Controls:
            // The index doubles as the action: it selects both the label in kKeyActions and the
            // key in settings.keys.
            for (std::size_t i = 0; i < kKeyActionCount; ++i) rows.push_back({MenuItem::KeyBinding, i});
            rows.push_back({MenuItem::MouseSensitivity});
            rows.push_back({MenuItem::InvertLook});
            rows.push_back({MenuItem::ResetControls});
            break;
    }
    return rows;
}

// Up and Down wrap around the ends of the page and leave the message standing; Left, Right and
// Pick clear it first, because what they do may write a new one.
MenuChange stepMenu(OptionsMenu& menu, MenuInput input) {
    if (menu.binding) return MenuChange::None;  // the next key is the binding's
    const std::vector<MenuRow> rows = pageRows(menu.page);
    const int last = static_cast<int>(rows.size()) - 1;
    menu.cursor = std::clamp(menu.cursor, 0, last);
    // Refers into the local list, so it stays valid when changeValue switches menu.page.
    const MenuRow& row = rows[menu.cursor];
    switch (input) {
        case MenuInput::Up: menu.cursor = menu.cursor == 0 ? last : menu.cursor - 1; return MenuChange::None;
        case MenuInput::Down: menu.cursor = menu.cursor == last ? 0 : menu.cursor + 1; return MenuChange::None;
        case MenuInput::Left: menu.message.clear(); return changeValue(menu, row, -1);
        case MenuInput::Right: menu.message.clear(); return changeValue(menu, row, +1);
        case MenuInput::Pick: menu.message.clear(); return pick(menu, row);
        case MenuInput::Close: return MenuChange::Closed;
    }
    return MenuChange::None;
}

MenuChange bindPressed(OptionsMenu& menu, int legacyKey) {
    if (!menu.binding) return MenuChange::None;
    const std::size_t action = *menu.binding;
    // Tested before the key is looked up or stored, so Esc can never become a binding here and
    // remains the way out.
    if (legacyKey == kEscapeKey) {
        menu.binding.reset();
        menu.message = std::string(kKeyActions[action].label) + " keeps " + platform::keyName(menu.settings.keys[action]);
        return MenuChange::None;
    }
    // A key may serve one action only. Pressing the action's own present key is no clash: it is
    // stored again and ends the wait.
    const auto holder = actionWithKey(menu.settings.keys, legacyKey);
    if (holder && *holder != action) {
        // Still waiting: the next key is the binding's too.
        menu.message = platform::keyName(legacyKey) + " is already the key of " + kKeyActions[*holder].label +
                       "; press another" + keepHint(menu, action);
        return MenuChange::None;
    }
    menu.binding.reset();
    menu.settings.keys[action] = legacyKey;
    note(menu, std::string("key.") + kKeyActions[action].name);
    menu.message = std::string(kKeyActions[action].label) + " is now " + platform::keyName(legacyKey);
    return MenuChange::Controls;
}

// Does the same as the Mute row, but from any page, so the result also goes into the message.
MenuChange toggleMute(OptionsMenu& menu) {
    menu.settings.mute = !menu.settings.mute;
    note(menu, "mute");
    menu.message = std::string("Mute: ") + onOff(menu.settings.mute);
    return MenuChange::Sound;
}

std::vector<MenuLine> menuLines(const OptionsMenu& menu) {
    std::vector<MenuLine> lines;
    lines.push_back({"Options", false, MenuLineRole::Heading});
    const std::vector<MenuRow> rows = pageRows(menu.page);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        lines.push_back({rowText(menu, rows[i]), i == menu.cursor,
                         rows[i].item == MenuItem::Page ? MenuLineRole::Page : MenuLineRole::Row});
    // Pushed even when the message is empty, so a caller finds the line there in either case.
    lines.push_back({menu.message, false, MenuLineRole::Message});
    if (menu.binding) return lines;  // the message says how to keep the key
    const KeyBindings& keys = menu.settings.keys;
    // The closing hint comes last because the layout drops help lines from the start when room is
    // short. It names the key now bound to "options", so it follows a new binding.
    for (std::string help : {std::string("Up/Down: choose"), std::string("Left/Right: change"), std::string("Enter: pick"),
                             "Esc or " + platform::keyName(keys[actionNamed("options")]) + ": close"})
        lines.push_back({std::move(help), false, MenuLineRole::Help});
    return lines;
}

// Starts from the saved settings, not the menu's, so a value that differs only for this run, such
// as a mute by key outside the screen, is not saved unless its setting was noted here.
Settings mergeChanges(const Settings& saved, const OptionsMenu& menu) {
    Settings merged = saved;
    // Each value travels as text under its setting's name, so one loop serves numbers, switches
    // and keys alike.
    for (const std::string& key : menu.changedKeys)
        setSettingFromText(merged, key, settingValueText(menu.settings, key));
    return merged;
}

}  // namespace quorvel::app
