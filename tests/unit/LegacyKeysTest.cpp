// The key map is written in the classic legacy key codes; every key the game
// polls must reach the right GLFW 3 key.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "app/frame/KeyMap.h"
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
    for (int code : {-1, 0, 31, 127, 256, 326, 1000})
        EXPECT_EQ(glfwKeyForLegacyCode(code), GLFW_KEY_UNKNOWN) << code;
}

}  // namespace
}  // namespace quorvel::platform
