/*
 * Runs the two screens that open over the home screen, best jumps and help, and places the list of
 * keys shown there while neither is open. Each pass first handles input, which may open, close,
 * switch or scroll a screen, and then fills the picture from the resulting state. HomeScreens
 * carries the open screen and its scroll position from pass to pass. Key names in the texts come
 * from the current bindings, so a rebound key is shown under its new name.
 */
#include "app/frame/HomeScreens.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "app/data/RecordsTable.h"
#include "app/data/Settings.h"
#include "app/draw/HomeLayout.h"
#include "app/frame/RecordKeeper.h"
#include "app/input/Controls.h"
#include "app/input/KeyBindings.h"
#include "app/state/GameState.h"
#include "platform/KeyNames.h"

namespace quorvel::app {

namespace {

// Keeps the first character and lowers the rest, so ENTER becomes Enter. The cast to unsigned char
// is needed because tolower is undefined for negative char values.
std::string titleCase(const std::string& name) {
    std::string out = name;
    for (std::size_t i = 1; i < out.size(); ++i) out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
    return out;
}

// The action's name on the options screen, by its default key.
std::string actionLabel(int defaultKey) {
    // Matches on the default key, not the bound one, so the label is still found after the player
    // rebinds the action.
    for (const KeyAction& action : kKeyActions)
        if (action.defaultKey == defaultKey) return action.label;
    return "";
}

std::string keyOf(Key action) { return shownKeyName(boundKey(action)); }

// Taps of any of the keys or the pad's buttons; every one is read, so each
// press is used up.
bool tapped(Controls& controls, std::initializer_list<int> keys, std::initializer_list<Key> padTaps = {}) {
    bool any = false;
    // The read stands to the left of the ||; the other way round, the first hit would
    // short-circuit the later reads and leave their taps waiting.
    for (int key : keys) any = controls.keyTapped(key) || any;
    for (Key key : padTaps) any = controls.padTapped(key) || any;
    return any;
}

// Anything but BestJumps maps to H, None included, so callers pass a screen that is open.
Key panelKey(HomePanel panel) { return panel == HomePanel::BestJumps ? kKeyB : kKeyH; }

// Also used to turn from one screen to the other without a close between, so the keys may be
// captured twice in a row and released once. The rows are built here and not refreshed while the
// screen stays open.
void open(HomeScreens& screens, HomePanel panel, const std::vector<JumpResult>& results, Controls& controls) {
    screens.open = panel;
    screens.panel = panel == HomePanel::BestJumps ? bestJumpsPanel(results) : helpPanel();
    controls.dropTaps();
    controls.captureKeys(true);
}

// Undoes what opening did: the keys captured there are released here, so every way out of a screen
// has to come through this function.
void close(HomeScreens& screens, Controls& controls) {
    screens.open = HomePanel::None;
    screens.panel = ScreenPanel{};
    controls.dropTaps();
    controls.captureKeys(false);
}

// The open screen's keys: close, turn to the other screen, scroll.
void steer(HomeScreens& screens, const GameState& g, Controls& controls, const std::vector<JumpResult>& results) {
    const Key own = panelKey(screens.open);
    const Key other = own == kKeyB ? kKeyH : kKeyB;
    // Closing is tested first and returns, so a pass that holds both a closing tap and a scrolling
    // tap closes the screen. Esc is fixed, while the screen's own key follows its binding.
    if (tapped(controls, {kKeyEsc, boundKey(own)}, {kKeySpace, own})) {
        close(screens, controls);
        return;
    }
    if (tapped(controls, {boundKey(other)}, {other})) {
        // The new screen comes with a freshly built panel, so the scroll position of the one left
        // behind is not carried over.
        open(screens, screens.open == HomePanel::BestJumps ? HomePanel::Help : HomePanel::BestJumps, results, controls);
        return;
    }
    const PanelLayout layout = layoutPanel(screens.panel, g.windowWidth, g.windowHeight, g.hudScale);
    int& first = screens.panel.firstRow;
    if (tapped(controls, {kKeyUp, kKeyW}, {kKeyUp})) first -= 1;
    if (tapped(controls, {kKeyDown, kKeyS}, {kKeyDown})) first += 1;
    // A page moves one row less than is shown, so one row stays in view for orientation: 12 rows
    // shown move by 11. The lower limit of 1 keeps the key working when only one row fits.
    if (tapped(controls, {kKeyPageUp})) first -= std::max(1, layout.rowsShown - 1);
    if (tapped(controls, {kKeyPageDown})) first += std::max(1, layout.rowsShown - 1);
    // Done in every pass without a close or a switch, not only after a tap, so a window that grew
    // and now fits more rows pulls the first row back into range.
    first = std::clamp(first, 0, layout.lastFirstRow);
}

std::string footer(const ScreenPanel& panel, HomePanel open, const GameState& g) {
    const PanelLayout layout = layoutPanel(panel, g.windowWidth, g.windowHeight, g.hudScale);
    std::string text = "Esc or " + keyOf(panelKey(open)) + ": close";
    // Scrolling is mentioned only when the rows do not all fit, which is when the last possible
    // first row lies above 0.
    if (layout.lastFirstRow > 0) text += "    Up, Down: more";
    return text;
}

}  // namespace

std::string shownKeyName(int legacyKey) {
    const std::string name = platform::keyName(legacyKey);
    // Single characters, names starting with # and function keys such as F5 are shown unchanged.
    if (name.size() == 1 || name[0] == '#' || (name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))))
        return name;
    const struct {
        const char* name;
        const char* shown;
    } special[] = {{"PAGEUP", "Page Up"},    {"PAGEDOWN", "Page Down"},   {"CAPSLOCK", "Caps Lock"},
                   {"NUMLOCK", "Num Lock"},  {"SCROLLLOCK", "Scroll Lock"}, {"DEL", "Delete"}};
    for (const auto& s : special)
        if (name == s.name) return s.shown;
    // A three-letter name keeps its last character as it is, so KP7 gives Keypad 7; a longer one
    // such as KPENTER gives Keypad Enter.
    if (name.rfind("KP", 0) == 0) return "Keypad " + (name.size() == 3 ? name.substr(2) : titleCase(name.substr(2)));
    // The whole rest of the name must match, so LSHIFT becomes Left Shift, while LEFT falls
    // through to the plain title case and becomes Left.
    for (const char* side : {"SHIFT", "CTRL", "ALT", "SUPER"})
        if (name.size() > 1 && name.substr(1) == side && (name[0] == 'L' || name[0] == 'R'))
            return (name[0] == 'L' ? "Left " : "Right ") + titleCase(side);
    return titleCase(name);
}

// The order matters beyond the display: homeScreensPass picks the help entry by its index, 3, when
// space is short.
std::vector<KeyHint> homeKeyHints() {
    return {{keyOf(kKeyEnter), "Jump"},
            {keyOf(kKeyO), "Options"},
            {keyOf(kKeyB), "Best jumps"},
            {keyOf(kKeyH), "Help"},
            {shownKeyName(kKeyEsc), "Quit"}};
}

ScreenPanel bestJumpsPanel(const std::vector<JumpResult>& results) {
    ScreenPanel panel;
    panel.title = "Best jumps";
    const std::vector<BestJumpLine> lines = bestJumpLines(results);
    // With nothing to list, the panel gets a single sentence and its column heads are left unset.
    if (lines.empty()) {
        panel.rows.push_back({{"No finished jumps are kept yet."}});
        return panel;
    }
    panel.columnHeads = {"#", "Jumper", "Score", "Result", "Date (UTC)"};
    for (const BestJumpLine& line : lines)
        panel.rows.push_back({{std::to_string(line.rank), line.jumper, std::to_string(line.score), line.result, line.date}});
    return panel;
}

ScreenPanel helpPanel() {
    ScreenPanel panel;
    panel.title = "Help";
    auto heading = [&](const char* text) {
        if (!panel.rows.empty()) panel.rows.push_back({});  // a line's space between the parts
        panel.rows.push_back({{text}, true});
    };
    auto line = [&](std::string text) { panel.rows.push_back({{std::move(text)}}); };
    auto control = [&](std::string key, std::string what) { panel.rows.push_back({{std::move(key), std::move(what)}}); };

    heading("Goal");
    line("Land between 10000 and 1500 ft with " + keyOf(kKeyEnter) + ".");
    line("Five hits end the jump.");
    line("Tap " + keyOf(kKeySpace) + " six times to leave a flat spin.");

    heading("Keyboard");
    control(keyOf(kKeyA) + " " + keyOf(kKeyD) + " " + keyOf(kKeyW) + " " + keyOf(kKeyS), "Steer left, right, up, down");
    // The rows follow the action table, so an action added there appears here without a change.
    for (const KeyAction& action : kKeyActions) {
        const int key = action.defaultKey;
        if (key == kKeyA || key == kKeyD || key == kKeyW || key == kKeyS) continue;  // the steering row above
        control(keyOf(static_cast<Key>(key)), action.label);
    }
    control(shownKeyName(kKeyEsc), "Quit; closes a screen");
    control("Mouse", "Look around; the wheel zooms");

    heading("Gamepad");
    control("Left stick", "Steer");
    control("Right stick", "Look around");
    // The pad's labels are looked up by default key, so they share their wording with the keyboard
    // rows.
    control("Right trigger", actionLabel(kKeyK));
    control("Left trigger", actionLabel(kKeyM));
    control("South (A, Cross)", actionLabel(kKeyEnter));
    control("East (B, Circle)", actionLabel(kKeySpace) + "; closes a screen");
    control("Start", actionLabel(kKeyP));
    control("North (Y, Triangle)", actionLabel(kKeyO));
    control("West (X, Square)", actionLabel(kKeyB));
    control("Back", actionLabel(kKeyH));
    control("D-pad", "Moves in a screen");
    control("Back + Start", "Quit");
    return panel;
}

void homeScreensPass(HomeScreens& screens, const GameState& g, Controls& controls,
                     const std::vector<JumpResult>& results, FramePicture& picture) {
    if (screens.open == HomePanel::None) {
        // Read in every frame (up while another screen has the keys), so a
        // press made during the jump does not wait for the next home screen.
        const bool bestJumps = controls.tapped(kKeyB);
        const bool help = controls.tapped(kKeyH);
        // If both were tapped in the same pass, the best jumps open and the help's tap is spent.
        if (g.homeScreen && (bestJumps || help))
            open(screens, bestJumps ? HomePanel::BestJumps : HomePanel::Help, results, controls);
    } else {
        steer(screens, g, controls, results);
    }

    if (screens.open != HomePanel::None) {
        // Rebuilt in every pass, because resizing the window can change whether the rows need
        // scrolling.
        screens.panel.footer = footer(screens.panel, screens.open, g);
        picture.panel = screens.panel;
    } else if (g.homeScreen && !controls.keysCaptured() && !g.options.paused) {  // paused, the pause panel says the keys
        std::vector<KeyHint> keys = homeKeyHints();
        const HomeKeepClear keep = homeKeepClear(g.windowWidth, g.windowHeight, g.hudScale);
        KeyListLayout list = placeKeyList(keys, g.windowWidth, g.windowHeight, g.hudScale, keep);
        if (list.clearance == Clearance::None) {  // a small window at a large scale: the help's key alone
            keys = {keys[3]};
            list = placeKeyList(keys, g.windowWidth, g.windowHeight, g.hudScale, keep);
        }
        // If even the single key finds no room, homeKeys is left untouched.
        if (list.clearance != Clearance::None) picture.homeKeys = HomeKeyList{keys, list.keyX, list.top};
    }
}

void homeScreensPass(HomeScreens& screens, const GameState& g, Controls& controls, FramePicture& picture) {
    // An empty list that outlives the call, used while there is no record keeper; the screen then
    // says that no jumps are kept.
    static const std::vector<JumpResult> none;
    homeScreensPass(screens, g, controls, recordKeeper ? recordKeeper->results() : none, picture);
}

}  // namespace quorvel::app
