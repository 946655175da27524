#include "app/options/OptionsScreen.h"

#include <algorithm>
#include <optional>

#include "app/draw/FramePicture.h"
#include "app/draw/MenuBackdrop.h"
#include "app/draw/TextOverlay.h"
#include "app/input/Controls.h"
#include "app/input/KeyBindings.h"
#include "app/options/OptionsLayout.h"
#include "app/options/OptionsMenu.h"
#include "app/options/PlayerOptions.h"
#include "platform/Platform.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {

constexpr TextColour kHeading{1.0f, 1.0f, 1.0f};
constexpr TextColour kSelected{1.0f, 0.85f, 0.2f};
constexpr TextColour kRow{0.8f, 0.8f, 0.8f};
constexpr TextColour kMessage{0.55f, 0.85f, 1.0f};
constexpr TextColour kHelp{0.62f, 0.62f, 0.62f};

std::optional<OptionsMenu> openNow;

TextColour colourOf(const MenuPlacedLine& line) {
    if (line.selected) return kSelected;
    switch (line.role) {
        case MenuPlacedRole::Heading:
        case MenuPlacedRole::Page: return kHeading;
        case MenuPlacedRole::Row: return kRow;
        case MenuPlacedRole::Message: return kMessage;
        case MenuPlacedRole::Position:
        case MenuPlacedRole::Help: return kHelp;
    }
    return kRow;
}

// Every key a player can give an action: letters, digits, Space and the
// named keys from Esc on.
std::vector<int> bindableKeys() {
    std::vector<int> keys{' '};
    for (int c = '0'; c <= '9'; ++c) keys.push_back(c);
    for (int c = 'A'; c <= 'Z'; ++c) keys.push_back(c);
    for (int c = 257; c <= 325; ++c) keys.push_back(c);
    return keys;
}

bool tapped(Controls& controls, std::initializer_list<int> keys, std::initializer_list<Key> padTaps = {}) {
    bool any = false;
    for (int key : keys) any = controls.keyTapped(key) || any;  // read all: each read uses a press up
    for (Key key : padTaps) any = controls.padTapped(key) || any;
    return any;
}

std::optional<MenuInput> readMenuInput(Controls& controls) {
    if (tapped(controls, {kKeyEsc, boundKey(kKeyO)}, {kKeySpace, kKeyO})) return MenuInput::Close;
    if (tapped(controls, {kKeyUp, kKeyW}, {kKeyUp})) return MenuInput::Up;
    if (tapped(controls, {kKeyDown, kKeyS}, {kKeyDown})) return MenuInput::Down;
    if (tapped(controls, {kKeyLeft, kKeyA}, {kKeyLeft})) return MenuInput::Left;
    if (tapped(controls, {kKeyRight, kKeyD}, {kKeyRight})) return MenuInput::Right;
    if (tapped(controls, {kKeyEnter, kKeyKeypadEnter}, {kKeyEnter})) return MenuInput::Pick;
    return std::nullopt;
}

void apply(MenuChange change, const Settings& s, GameState& g) {
    PlayerOptions& p = playerOptions();
    p.inEffect = s;
    switch (change) {
        case MenuChange::Window: applyWindowSettings(s); break;
        case MenuChange::Display: applyPacingSettings(s); break;
        case MenuChange::Sound: applySoundSettings(s, g); break;
        case MenuChange::Hud: applyHudScale(s, g); break;
        case MenuChange::Controls: applyControlSettings(s); break;
        case MenuChange::None:
        case MenuChange::Closed: break;
    }
}

// Pending presses left from before or from inside the screen must not reach
// the rules afterwards (a P pressed in the menu would unpause the game).
void open(GameState& g, Controls& controls) {
    std::vector<std::pair<int, int>> sizes = platform::videoModeSizes();
    openNow = openMenu(playerOptions().inEffect, std::move(sizes), g.windowWidth, g.windowHeight);
    openNow->settings.fullscreen = platform::isFullScreen();
    controls.dropTaps();
    controls.captureKeys(true);
}

void save() {
    PlayerOptions& p = playerOptions();
    savePlayerSettings(mergeChanges(p.store.settings, *openNow));
    openNow.reset();
}

void close(Controls& controls) {
    save();
    controls.dropTaps();
    controls.captureKeys(false);
}

}  // namespace

bool optionsScreenOpen() { return openNow.has_value(); }

void closeOptionsScreen() {
    if (openNow) save();
}

void optionsScreenPass(GameState& g, Controls& controls) {
    if (!openNow) {
        // Read in every frame so a press made during the jump does not wait
        // for the next pause.
        if (controls.tapped(kKeyO) && (g.homeScreen || g.options.paused)) open(g, controls);
        return;
    }
    OptionsMenu& menu = *openNow;
    if (menu.binding) {
        // The pad's close buttons end the binding as Esc does.
        if (tapped(controls, {}, {kKeySpace, kKeyO})) bindPressed(menu, kKeyEsc);
        for (int key : bindableKeys())
            if (menu.binding && controls.keyTapped(key)) {
                apply(bindPressed(menu, key), menu.settings, g);
                break;
            }
        return;
    }
    if (controls.keyTapped(boundKey(kKeyF7))) {
        // Mute works here too; the screen says so in its message (not in the
        // HUD's row, which the panel would have to make room for) and saves it.
        apply(toggleMute(menu), menu.settings, g);
    }
    const std::optional<MenuInput> input = readMenuInput(controls);
    if (!input) return;
    const MenuChange change = stepMenu(menu, *input);
    if (change == MenuChange::Closed) {
        close(controls);
        return;
    }
    apply(change, menu.settings, g);
}

void drawOptionsScreen(const GameState& g, const FramePicture& picture) {
    if (!openNow) return;
    const MenuTextMeasure measure = hudTextMeasure(g.hudScale);
    const OptionsLayout layout = layOutOptions(menuLines(*openNow), g.windowWidth, g.windowHeight, measure,
                                               optionsSurroundings(g.windowWidth, g.windowHeight, g.hudScale,
                                                                   g.altitudeFeet, picture.hudLines, picture.status));
    const TextBox& panel = layout.panel;
    drawMenuBackdrop(panel.x0, panel.y0, panel.x1, panel.y1, g.windowWidth, g.windowHeight, kScreenDarkening);
    const TextBox& band = layout.highlight;
    if (band.x1 > band.x0) drawMenuHighlight(band.x0, band.y0, band.x1, band.y1, g.windowWidth, g.windowHeight);
    for (const MenuPlacedLine& line : layout.lines) drawText(line.text, line.x, line.y, colourOf(line));
    drawQueuedText();  // the overlay's own text went out before the screen's backdrop
}

}  // namespace quorvel::app
