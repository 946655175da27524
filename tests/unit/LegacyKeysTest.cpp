// The key map is written in the classic legacy key codes; every key the game
// polls must reach the right GLFW 3 key.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <algorithm>

#include "app/input/KeyMap.h"
#include "platform/LegacyKeys.h"

namespace quorvel::platform {
namespace {

TEST(LegacyKeys, EveryKeyOfTheGameMapsToItsGlfwKey) {
    const struct {
        int legacy;
        int glfw;
    } cases[] = {
        {app::kKeyEsc, GLFW_KEY_ESCAPE}, {app::kKeyA, GLFW_KEY_A},   {app::kKeyD, GLFW_KEY_D},
        {app::kKeyW, GLFW_KEY_W},        {app::kKeyS, GLFW_KEY_S},   {app::kKeyK, GLFW_KEY_K},
        {app::kKeyM, GLFW_KEY_M},        {app::kKeyR, GLFW_KEY_R},   {app::kKeySpace, GLFW_KEY_SPACE},
        {app::kKeyEnter, GLFW_KEY_ENTER}, {app::kKeyF2, GLFW_KEY_F2}, {app::kKeyF3, GLFW_KEY_F3},
        {app::kKeyF4, GLFW_KEY_F4},      {app::kKeyF5, GLFW_KEY_F5}, {app::kKeyF8, GLFW_KEY_F8},
        {app::kKeyF9, GLFW_KEY_F9},      {app::kKeyP, GLFW_KEY_P},
        // the ends of the legacy special range
        {258, GLFW_KEY_F1}, {282, GLFW_KEY_F25}, {318, GLFW_KEY_KP_ENTER}, {325, GLFW_KEY_MENU},
    };
    for (const auto& c : cases) EXPECT_EQ(glfwKeyForLegacyCode(c.legacy), c.glfw) << "legacy " << c.legacy;
}

TEST(LegacyKeys, CodesThatNameNoKeyMapToUnknown) {
    for (int code : {-1, 0, 31, int('!'), int('"'), int('#'), int(':'), int('<'), int('@'), int('^'), int('_'), 127, 256, 326, 1000})
        EXPECT_EQ(glfwKeyForLegacyCode(code), GLFW_KEY_UNKNOWN) << code;
}

// A frame reads every key there is, and only keys GLFW knows (asking GLFW
// for any other code is an error it reports).
TEST(LegacyKeys, TheKeysAFrameReadsAreEveryKeyAndOnlyKeys) {
    const std::vector<int>& codes = legacyKeyCodes();
    for (int code : codes) EXPECT_NE(glfwKeyForLegacyCode(code), GLFW_KEY_UNKNOWN) << code;
    for (int code = -1; code < 400; ++code) {
        if (glfwKeyForLegacyCode(code) == GLFW_KEY_UNKNOWN) continue;
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code << " is never read";
    }
}

}  // namespace
}  // namespace quorvel::platform
