#include "app/options/OptionsScreen.h"

#include <algorithm>
#include <optional>

#include "app/draw/MenuBackdrop.h"
#include "app/draw/TextOverlay.h"
#include "app/input/Controls.h"
#include "app/input/KeyBindings.h"
#include "app/options/MuteKey.h"
#include "app/options/OptionsMenu.h"
#include "app/options/PlayerOptions.h"
#include "platform/Platform.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {

constexpr double kTextPixels = 18;       // one line of text at HUD scale 1
constexpr double kLineStep = 1.5;        // rows are a line and a half apart
constexpr TextColour kHeading{1.0f, 1.0f, 1.0f};
constexpr TextColour kSelected{1.0f, 0.85f, 0.2f};
constexpr TextColour kRow{0.8f, 0.8f, 0.8f};

std::optional<OptionsMenu> openNow;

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
        for (int key : bindableKeys())
            if (controls.keyTapped(key)) {
                apply(bindPressed(menu, key), menu.settings, g);
                break;
            }
        return;
    }
    if (controls.keyTapped(boundKey(kKeyF7))) {
        // Mute works here too; the screen shows it and saves it.
        apply(toggleMute(menu), menu.settings, g);
        restartMuteMessage();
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

void drawOptionsScreen(const GameState& g) {
    if (!openNow) return;
    const std::vector<MenuLine> lines = menuLines(*openNow);
    const double scale = g.hudScale;
    const double step = kTextPixels * kLineStep * scale;
    const double margin = 2 * kTextPixels * scale;
    int longest = 0;
    for (const MenuLine& line : lines) longest = std::max(longest, textWidth(line.text));
    const double x = std::max(margin, (g.windowWidth - longest) / 2.0);

    // The rows that fit, scrolled so the chosen one shows; the message (a
    // refused key, say) and the help line always follow the last row shown.
    std::vector<MenuLine> footer{lines.back()};
    if (!lines[lines.size() - 2].text.empty()) footer.insert(footer.begin(), lines[lines.size() - 2]);
    const int rows = static_cast<int>(lines.size()) - 2;
    const int fit = std::max(1, static_cast<int>((g.windowHeight - 2 * margin) / step) - static_cast<int>(footer.size()));
    int selected = 0;
    for (int i = 0; i < rows; ++i)
        if (lines[i].selected) selected = i;
    const int shown = std::min(rows, fit);
    const int first = std::clamp(selected - shown / 2, 0, rows - shown);
    const double top = g.windowHeight - margin;
    const double bottom = top - (shown + static_cast<double>(footer.size()) - 1 + 0.6) * step;
    drawMenuBackdrop(x - margin / 2, bottom, x + longest + margin / 2, top + step, g.windowWidth, g.windowHeight);
    double y = top;
    for (int i = first; i < first + shown; ++i, y -= step) {
        const MenuLine& line = lines[i];
        const TextColour colour = line.heading ? kHeading : line.selected ? kSelected : kRow;
        drawText(line.selected ? "> " + line.text : line.text, x, y, colour);
    }
    for (const MenuLine& line : footer) {
        drawText(line.text, x, y, line.text == footer.back().text ? kRow : kSelected);
        y -= step;
    }
    drawQueuedText();  // the overlay's own text went out before the screen's backdrop
}

}  // namespace quorvel::app
