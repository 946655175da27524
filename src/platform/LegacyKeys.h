// Translation from the legacy key codes of the game's key map to GLFW 3 keys.
#pragma once

#include <vector>

namespace quorvel::platform {

// Every legacy code that names a key: the printable keys (Space to the grave
// accent) and the special keys from Esc (257) to Menu (325), in that order.
const std::vector<int>& legacyKeyCodes();

// Returns the GLFW 3 key for a legacy code, or -1 (GLFW_KEY_UNKNOWN) when the
// code names no key.
int glfwKeyForLegacyCode(int legacyKey);

}  // namespace quorvel::platform
