// Which physical key does each of the game's actions. The rules ask for an
// action by the key it has by default (KeyMap.h's codes: "is A held" means
// "is steer-left held"); this table turns that into the key the player chose
// in the settings. Without settings every action keeps its own key.
#pragma once

#include <optional>

#include "app/data/Settings.h"

namespace quorvel::app {

// Takes the player's keys (in kKeyActions' order).
void bindKeys(const KeyBindings& keys);

// The physical key (legacy code) for an action's default key; any other
// key stands for itself.
int boundKey(int defaultKey);

// The other way round, for what is kept of a jump's input: the action's
// default key for a key the player bound to it, nothing for a default key
// whose action the player moved elsewhere (it does nothing in play), and
// any other key as itself. Recordings therefore hold the actions, and replay
// the same whatever the keys of the machine that replays them.
std::optional<int> actionKeyFor(int physicalKey);

}  // namespace quorvel::app
