/*
 * Supplies the default keys, finds which action holds a key (the first, if several share it) and
 * works out sound levels.
 */
#include "app/data/Settings.h"

namespace quorvel::app {

KeyBindings defaultKeyBindings() {
    KeyBindings keys{};
    for (std::size_t i = 0; i < kKeyActionCount; ++i) keys[i] = kKeyActions[i].defaultKey;
    return keys;
}

std::optional<std::size_t> actionWithKey(const KeyBindings& keys, int legacyKey) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == legacyKey) return i;
    return std::nullopt;
}

float soundLevel(const Settings& s, int ownVolume) {
    if (s.mute) return 0.0f;
    // Converting to float first avoids whole-number division: 50 and 50 give 0.25.
    return static_cast<float>(s.masterVolume) / kVolumeMax * static_cast<float>(ownVolume) / kVolumeMax;
}

}  // namespace quorvel::app
