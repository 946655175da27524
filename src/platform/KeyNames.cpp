/*
 * Turns legacy key codes into names and back over one shared table, in which a key's index plus
 * 257 is its code. Both directions try letters and digits first, then the space, then the table,
 * and last the '#' form. Codes from 0 to 99999 survive the trip to a name and back.
 */
#include "platform/KeyNames.h"

#include <cctype>
#include <cstdlib>

namespace quorvel::platform {

namespace {

constexpr int kFirstSpecial = 257;  // Esc; the rest follow in this order
// The position is the code: UP at index 26 is 283. An entry put in the middle would shift those
// after it, so that names in existing files mean other keys; the order also has to match the table
// in LegacyKeys.cpp.
const char* const kSpecialNames[] = {
    "ESC",    "F1",       "F2",       "F3",     "F4",      "F5",        "F6",         "F7",
    "F8",     "F9",       "F10",      "F11",    "F12",     "F13",       "F14",        "F15",
    "F16",    "F17",      "F18",      "F19",    "F20",     "F21",       "F22",        "F23",
    "F24",    "F25",      "UP",       "DOWN",   "LEFT",    "RIGHT",     "LSHIFT",     "RSHIFT",
    "LCTRL",  "RCTRL",    "LALT",     "RALT",   "TAB",     "ENTER",     "BACKSPACE",  "INSERT",
    "DEL",    "PAGEUP",   "PAGEDOWN", "HOME",   "END",     "KP0",       "KP1",        "KP2",
    "KP3",    "KP4",      "KP5",      "KP6",    "KP7",     "KP8",       "KP9",        "KPDIVIDE",
    "KPMULTIPLY", "KPSUBTRACT", "KPADD", "KPDECIMAL", "KPEQUAL", "KPENTER", "NUMLOCK", "CAPSLOCK",
    "SCROLLLOCK", "PAUSE", "LSUPER",  "RSUPER", "MENU",
};
constexpr int kSpecialCount = sizeof(kSpecialNames) / sizeof(kSpecialNames[0]);

// Lower-case letters fail here, so "a" is an unknown name.
bool letterOrDigit(int code) { return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'); }

}  // namespace

std::string keyName(int legacyKey) {
    if (letterOrDigit(legacyKey)) return std::string(1, static_cast<char>(legacyKey));
    if (legacyKey == ' ') return "SPACE";
    const int special = legacyKey - kFirstSpecial;
    if (special >= 0 && special < kSpecialCount) return kSpecialNames[special];
    return "#" + std::to_string(legacyKey);
}

std::optional<int> keyCode(const std::string& name) {
    if (name.size() == 1 && letterOrDigit(name[0])) return name[0];
    if (name == "SPACE") return ' ';
    for (int i = 0; i < kSpecialCount; ++i)
        if (name == kSpecialNames[i]) return kFirstSpecial + i;
    // Five digits at most keep the number within int for atoi; a lone '#' is unknown.
    if (name.size() > 1 && name[0] == '#' && name.size() <= 6) {
        for (size_t i = 1; i < name.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
        // "#65" gives 65, the same code as "A".
        return std::atoi(name.c_str() + 1);
    }
    return std::nullopt;
}

}  // namespace quorvel::platform
