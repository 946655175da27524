// Translation from the legacy key codes of the game's key map to GLFW 3 keys.
#pragma once

namespace quorvel::platform {

// Returns the GLFW 3 key for a legacy code, or -1 (GLFW_KEY_UNKNOWN) when the
// code names no key.
int glfwKeyForLegacyCode(int legacyKey);

}  // namespace quorvel::platform
