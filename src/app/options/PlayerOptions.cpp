/*
 * Keeps one settings record for the process and hands groups of its values to the window, sound,
 * HUD and key bindings. Loading comes first: inEffect starts as a copy of the stored settings and
 * then takes the command line's values, while store keeps what the file gave. Key bindings and
 * look settings also depend on ownKeys, set in loading.
 */
#include "app/options/PlayerOptions.h"

#include "app/draw/HudScale.h"
#include "app/input/KeyBindings.h"
#include "app/world/SoundBank.h"
#include "platform/Platform.h"
#include "platform/PlayerFolders.h"
#include "scene/Camera.h"
#include "app/state/GameState.h"

namespace quorvel::app {

PlayerOptions& playerOptions() {
    static PlayerOptions options;
    return options;
}

void loadPlayerOptions(const RunOverrides& overrides) {
    PlayerOptions& p = playerOptions();
    p.store = loadSettings(platform::settingsFolder());
    p.inEffect = p.store.settings;
    p.ownKeys = !overrides.standardKeys;
    // The command line wins for this run and is never written back.
    if (overrides.width) p.inEffect.width = overrides.width;
    if (overrides.height) p.inEffect.height = overrides.height;
    if (overrides.windowed) p.inEffect.fullscreen = false;
    if (overrides.unpaced) p.inEffect.vsync = false, p.inEffect.frameCap = 0;
}

void applySoundSettings(const Settings& s, GameState& state) {
    setSoundLevels(state.soundBank, SoundLevels{soundLevel(s, s.musicVolume), soundLevel(s, s.effectsVolume)});
}

void applyPacingSettings(const Settings& s) { platform::swapInterval(s.vsync ? 1 : 0); }

// The scale depends on state.windowHeight, so that must be settled first.
void applyHudScale(const Settings& s, GameState& state) { state.hudScale = hudScaleFor(s.hudScale, state.windowHeight); }

void applyControlSettings(const Settings& s) {
    bindKeys(playerOptions().ownKeys ? s.keys : defaultKeyBindings());
}

void applyWindowSettings(const Settings& s) {
    if (s.fullscreen != platform::isFullScreen()) platform::setFullScreen(s.fullscreen);
    // A size is requested only when both are set: width 1280 without a height leaves the window's
    // size alone.
    if (s.width && s.height) platform::resizeWindow(*s.width, *s.height);
}

LookSettings lookSettings() {
    const PlayerOptions& p = playerOptions();
    if (!p.ownKeys) return {};
    return {p.inEffect.mouseSensitivity, p.inEffect.invertLook};
}

void savePlayerSettings(const Settings& saved) { saveSettings(playerOptions().store, saved); }

}  // namespace quorvel::app
