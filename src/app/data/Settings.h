// The options a player sets once and the game keeps between runs: the
// display, the sound, the HUD's text size and the controls. Plain data with
// the defaults that give the game as it plays without a settings file; the
// file's text form is in SettingsText.h.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace quorvel::app {

// Every keyboard action a player can move to another key, with the key it
// has by default (a legacy key code, the same numbers as the key map's) and
// the names the settings file and the options screen use.
struct KeyAction {
    const char* name;     // after "key." in the file
    const char* label;    // on the options screen
    int defaultKey;       // legacy key code
};

constexpr std::array<KeyAction, 22> kKeyActions{{
    {"steer_left", "Steer left", 'A'},
    {"steer_right", "Steer right", 'D'},
    {"steer_up", "Steer up", 'W'},
    {"steer_down", "Steer down", 'S'},
    {"faster", "Fall faster", 'K'},
    {"slower", "Fall slower", 'M'},
    {"recover", "Recover from a spin", ' '},
    {"confirm", "Land / confirm", 294},   // Enter
    {"pause", "Pause", 'P'},
    {"recentre", "Recentre the view", 'R'},
    {"options", "Options", 'O'},
    {"mute", "Mute", 264},                // F7
    {"frame_stats", "Frame statistics", 259},  // F2
    {"wireframe", "Wireframe", 260},            // F3
    {"sampling", "Texture sampling", 261},      // F4
    {"mipmaps", "Mip mapping", 262},            // F5
    {"culling", "View-frustum culling", 265},   // F8
    {"transparency", "Transparency", 266},      // F9
    {"fullscreen", "Full screen", 268},         // F11
    {"ghost", "Ghost", 'G'},
    {"best_jumps", "Best jumps", 'B'},          // the table of best jumps, from the home screen
    {"help", "Help", 'H'},                      // the help screen, from the home screen
}};
constexpr std::size_t kKeyActionCount = kKeyActions.size();

using KeyBindings = std::array<int, kKeyActionCount>;  // legacy key codes, in kKeyActions' order

KeyBindings defaultKeyBindings();

// The index of the action that has this key, or nothing.
std::optional<std::size_t> actionWithKey(const KeyBindings& keys, int legacyKey);

// Limits of the values a player may choose.
constexpr int kVolumeMax = 100;
constexpr int kFrameCapMax = 1000;  // frames per second
constexpr float kMouseSensitivityMin = 0.1f;
constexpr float kMouseSensitivityMax = 10.0f;

struct Settings {
    // --- Display ---
    bool fullscreen = true;
    std::optional<int> width;   // pixels; nothing: asked on the console, the answer kept (app/start/StartSize.h)
    std::optional<int> height;  // pixels
    bool vsync = false;         // swap interval 1 instead of 0
    int frameCap = 0;           // frames per second, 0: none

    // --- Sound (0..100) ---
    int masterVolume = kVolumeMax;
    int musicVolume = kVolumeMax;
    int effectsVolume = kVolumeMax;
    bool mute = false;

    // --- HUD ---
    // 1..4 in steps of 0.5; nothing: "auto", the default, which is 1 up to
    // 1349 lines (the 720p and 1080p pictures as they always were) and grows
    // with the window's height above (app/draw/HudScale.h).
    std::optional<float> hudScale;

    // --- Controls ---
    float mouseSensitivity = 1.0f;  // times the standard turn per mouse pixel
    bool invertLook = false;        // mouse up looks down
    KeyBindings keys = defaultKeyBindings();
};

// The level (0..1) a sound is played at: master times its own volume, 0 when muted.
float soundLevel(const Settings& settings, int ownVolume);

}  // namespace quorvel::app
