// Names for the legacy key codes, for files a person reads and edits:
// letters and digits as themselves, SPACE, ESC, ENTER, F1 to F25, the arrows
// and the other special keys by short upper-case names, anything else as '#'
// and its decimal code.
#pragma once

#include <optional>
#include <string>

namespace quorvel::platform {

std::string keyName(int legacyKey);

// The code a name stands for; nothing for an unknown name.
std::optional<int> keyCode(const std::string& name);

}  // namespace quorvel::platform
