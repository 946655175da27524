// The HUD's text scale: a player's choice kept within 1..4 in half steps, and
// "auto" following the window's height.
#include <gtest/gtest.h>

#include "app/draw/HudScale.h"

namespace quorvel::app {
namespace {

TEST(HudScale, AutoFollowsTheWindowHeightInHalfStepsFromOne) {
    struct Case {
        int height;
        float expected;
    };
    for (const Case c : {Case{360, 1.0f}, Case{720, 1.0f}, Case{1080, 1.0f}, Case{1440, 1.5f}, Case{1600, 1.5f},
                         Case{1700, 1.5f}, Case{2160, 2.0f}, Case{4320, 4.0f}, Case{8640, 4.0f}}) {
        EXPECT_FLOAT_EQ(hudScaleFor(std::nullopt, c.height), c.expected) << c.height;
    }
}

TEST(HudScale, AChosenScaleWinsOverTheWindowAndStaysInBounds) {
    EXPECT_FLOAT_EQ(hudScaleFor(2.5f, 720), 2.5f);
    EXPECT_FLOAT_EQ(hudScaleFor(1.0f, 2160), 1.0f);
    EXPECT_FLOAT_EQ(hudScaleFor(0.2f, 2160), 1.0f);
    EXPECT_FLOAT_EQ(hudScaleFor(9.0f, 720), 4.0f);
}

}  // namespace
}  // namespace quorvel::app
