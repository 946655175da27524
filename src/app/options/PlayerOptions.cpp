#include "app/options/PlayerOptions.h"

#include "app/draw/HudScale.h"
#include "app/input/KeyBindings.h"
#include "app/start/LaunchOptions.h"
#include "app/world/SoundBank.h"
#include "platform/Platform.h"
#include "platform/PlayerFolders.h"
#include "scene/Camera.h"
#include "state/GameState.h"

namespace quorvel::app {

PlayerOptions& playerOptions() {
    static PlayerOptions options;
    return options;
}

void loadPlayerOptions(const LaunchOptions& launch, bool sessionDrivesKeys) {
    PlayerOptions& p = playerOptions();
    p.store = loadSettings(platform::settingsFolder());
    p.inEffect = p.store.settings;
    p.ownKeys = !sessionDrivesKeys;
    // The command line wins for this run and is never written back.
    if (launch.width) p.inEffect.width = launch.width;
    if (launch.height) p.inEffect.height = launch.height;
    if (launch.windowed) p.inEffect.fullscreen = false;
    // The time demo measures the unpaced game.
    if (launch.timedemo) p.inEffect.vsync = false, p.inEffect.frameCap = 0;
}

void applySoundSettings(const Settings& s, GameState& state) {
    setSoundLevels(state.soundBank, SoundLevels{soundLevel(s, s.musicVolume), soundLevel(s, s.effectsVolume)});
}

void applyPacingSettings(const Settings& s) { platform::swapInterval(s.vsync ? 1 : 0); }

void applyHudScale(const Settings& s, GameState& state) { state.hudScale = hudScaleFor(s.hudScale, state.windowHeight); }

void applyControlSettings(const Settings& s) {
    bindKeys(playerOptions().ownKeys ? s.keys : defaultKeyBindings());
}

void applyWindowSettings(const Settings& s) {
    if (s.fullscreen != platform::isFullScreen()) platform::setFullScreen(s.fullscreen);
    if (s.width && s.height) platform::resizeWindow(*s.width, *s.height);
}

LookSettings lookSettings() {
    const PlayerOptions& p = playerOptions();
    if (!p.ownKeys) return {};
    return {p.inEffect.mouseSensitivity, p.inEffect.invertLook};
}

void savePlayerSettings(const Settings& saved) { saveSettings(playerOptions().store, saved); }

}  // namespace quorvel::app
