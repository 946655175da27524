// The player's settings for this run: read from the settings file at start,
// with the command line laid over them for this run only, and applied to the
// parts of the game they steer (the window, the swap interval and frame
// cap, the sound levels, the HUD scale, the keys and the mouse).
//
// Without a settings file every value is the game's own default: swap
// interval 0, no frame cap, full sound, HUD scale auto (1 below 1350 lines),
// the standard keys and mouse.
#pragma once

#include <optional>

#include "app/data/SettingsStore.h"

namespace quorvel::app {

struct GameState;

struct PlayerOptions {
    SettingsStore store;  // the file and what it said
    Settings inEffect;    // this run's values
    bool ownKeys = true;  // false while a demo, recording or replay drives the keys: those use the standard keys
};

PlayerOptions& playerOptions();

// What the command line lays over the settings file, for this run only.
struct RunOverrides {
    std::optional<int> width, height;  // pixels
    bool windowed = false;
    bool unpaced = false;        // the time demo measures the game without its swap interval and frame cap
    bool standardKeys = false;   // a demo, recording or replay drives the keys
};

// Reads the settings file (messages on standard error) and lays the command
// line over it.
void loadPlayerOptions(const RunOverrides& overrides);

// Applies one group of settings to the running game.
void applySoundSettings(const Settings& settings, GameState& state);
void applyPacingSettings(const Settings& settings);  // swap interval; the frame cap is read each pass
void applyHudScale(const Settings& settings, GameState& state);
void applyControlSettings(const Settings& settings);
// The window: full screen or not, and the size (through the same calls as F11).
void applyWindowSettings(const Settings& settings);

// The mouse settings the camera uses this frame (the standard ones while a
// demo, recording or replay drives the input, so replays stay exact).
struct LookSettings {
    float sensitivity = 1.0f;
    bool invert = false;
};
LookSettings lookSettings();

// Writes the settings file with the given settings as the saved ones.
void savePlayerSettings(const Settings& saved);

}  // namespace quorvel::app
