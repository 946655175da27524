/*
 * Translates between default and chosen keys in both directions through one table shared by the
 * whole program, which holds the defaults until bindKeys replaces it.
 */
#include "app/input/KeyBindings.h"

namespace quorvel::app {

namespace {
KeyBindings bound = defaultKeyBindings();
}  // namespace

void bindKeys(const KeyBindings& keys) { bound = keys; }

int boundKey(int defaultKey) {
    for (std::size_t i = 0; i < kKeyActionCount; ++i)
        if (kKeyActions[i].defaultKey == defaultKey) return bound[i];
    return defaultKey;
}

std::optional<int> actionKeyFor(int physicalKey) {
    for (std::size_t i = 0; i < kKeyActionCount; ++i)
        if (bound[i] == physicalKey) return kKeyActions[i].defaultKey;
    // Bound keys were matched first, so a default key that now serves another action never gets
    // here.
    for (std::size_t i = 0; i < kKeyActionCount; ++i)
        if (kKeyActions[i].defaultKey == physicalKey) return std::nullopt;
    return physicalKey;
}

}  // namespace quorvel::app
