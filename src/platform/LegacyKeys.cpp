/*
 * Translates legacy key codes to GLFW 3 keys by two routes: codes in the printable ASCII range
 * pass through unchanged when they name a key, and codes from 257 up index a table. The list of
 * valid codes is filtered through the same translation, so the two agree. Only GLFW's constants
 * are used here, so the library need not be initialised.
 */
#include "platform/LegacyKeys.h"

#include <GLFW/glfw3.h>

namespace quorvel::platform {

namespace {
// Legacy special keys start at 257 (Esc) and run in this order.
constexpr int kLegacyEsc = 257;
// A key's place is its code minus 257, so inserting, removing or reordering an entry shifts the
// meaning of the codes after it. Enter, for example, stands at index 37 and so answers to 294.
constexpr int kLegacySpecialKeys[] = {
    GLFW_KEY_ESCAPE,        // 257
    GLFW_KEY_F1,            // 258
    GLFW_KEY_F2,  GLFW_KEY_F3,  GLFW_KEY_F4,  GLFW_KEY_F5,  GLFW_KEY_F6,  GLFW_KEY_F7,
    GLFW_KEY_F8,  GLFW_KEY_F9,  GLFW_KEY_F10, GLFW_KEY_F11, GLFW_KEY_F12, GLFW_KEY_F13,
    GLFW_KEY_F14, GLFW_KEY_F15, GLFW_KEY_F16, GLFW_KEY_F17, GLFW_KEY_F18, GLFW_KEY_F19,
    GLFW_KEY_F20, GLFW_KEY_F21, GLFW_KEY_F22, GLFW_KEY_F23, GLFW_KEY_F24, GLFW_KEY_F25,  // ..282
    GLFW_KEY_UP, GLFW_KEY_DOWN, GLFW_KEY_LEFT, GLFW_KEY_RIGHT,                          // 283..286
    GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT, GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL,
    GLFW_KEY_LEFT_ALT, GLFW_KEY_RIGHT_ALT,                                              // ..292
    GLFW_KEY_TAB, GLFW_KEY_ENTER, GLFW_KEY_BACKSPACE, GLFW_KEY_INSERT, GLFW_KEY_DELETE,  // 293..297
    GLFW_KEY_PAGE_UP, GLFW_KEY_PAGE_DOWN, GLFW_KEY_HOME, GLFW_KEY_END,                  // 298..301
    GLFW_KEY_KP_0, GLFW_KEY_KP_1, GLFW_KEY_KP_2, GLFW_KEY_KP_3, GLFW_KEY_KP_4,
    GLFW_KEY_KP_5, GLFW_KEY_KP_6, GLFW_KEY_KP_7, GLFW_KEY_KP_8, GLFW_KEY_KP_9,          // 302..311
    GLFW_KEY_KP_DIVIDE, GLFW_KEY_KP_MULTIPLY, GLFW_KEY_KP_SUBTRACT, GLFW_KEY_KP_ADD,
    GLFW_KEY_KP_DECIMAL, GLFW_KEY_KP_EQUAL, GLFW_KEY_KP_ENTER,                          // 312..318
    GLFW_KEY_NUM_LOCK, GLFW_KEY_CAPS_LOCK, GLFW_KEY_SCROLL_LOCK, GLFW_KEY_PAUSE,        // 319..322
    GLFW_KEY_LEFT_SUPER, GLFW_KEY_RIGHT_SUPER, GLFW_KEY_MENU,                           // 323..325
};
constexpr int kLegacySpecialCount = sizeof(kLegacySpecialKeys) / sizeof(kLegacySpecialKeys[0]);

// The ranges hold more than their ends suggest: comma to 9 takes in minus, period, slash and the
// digits; A to right bracket takes in the letters, left bracket and backslash.
bool isPrintableKey(int code) {
    return code == GLFW_KEY_SPACE || code == GLFW_KEY_APOSTROPHE || (code >= GLFW_KEY_COMMA && code <= GLFW_KEY_9) ||
           code == GLFW_KEY_SEMICOLON || code == GLFW_KEY_EQUAL || (code >= GLFW_KEY_A && code <= GLFW_KEY_RIGHT_BRACKET) ||
           code == GLFW_KEY_GRAVE_ACCENT;
}
}  // namespace

int glfwKeyForLegacyCode(int legacyKey) {
    // Printable keys keep their upper-case ASCII codes in both numberings;
    // the codes between them that name no key (!, ", #, ...) are no key.
    if (legacyKey >= GLFW_KEY_SPACE && legacyKey <= GLFW_KEY_GRAVE_ACCENT) return isPrintableKey(legacyKey) ? legacyKey : GLFW_KEY_UNKNOWN;
    // Codes 97 to 256 give a negative index, so a lower-case 'a' (97 - 257 = -160) ends as
    // unknown.
    const int special = legacyKey - kLegacyEsc;
    if (special >= 0 && special < kLegacySpecialCount) return kLegacySpecialKeys[special];
    return GLFW_KEY_UNKNOWN;
}

const std::vector<int>& legacyKeyCodes() {
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const std::vector<int> codes = [] {
        std::vector<int> all;
        for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_GRAVE_ACCENT; ++key)
            if (glfwKeyForLegacyCode(key) != GLFW_KEY_UNKNOWN) all.push_back(key);
        for (int special = 0; special < kLegacySpecialCount; ++special) all.push_back(kLegacyEsc + special);
        return all;
    }();
    return codes;
}

}  // namespace quorvel::platform
