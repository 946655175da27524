// The options screen from outside, at the HUD scales whose larger lines once
// reached the altitude read-out: on every page, on the controls page
// scrolled to its last row, waiting for a key and after a refused one, not
// a pixel of the read-out or the gauge changes; and Esc after a refused key
// ends the binding while the screen stays open, the next Esc closing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameSession.h"
#include "ScreenReading.h"
#include "app/draw/GaugeLayout.h"
#include "app/draw/TextOverlay.h"

namespace quorvel::testing {
namespace {

constexpr float kHomeAltitude = 128100;  // feet, the read-out on the home screen

// The read-out and the gauge on the 1280x720 screen at a HUD scale, each a
// few pixels wider for the glyphs' outline, in screenshot rows (from the top).
struct Area {
    int x0, y0, x1, y1;
};
Area areaOf(const app::TextBox& box, float hudScale) {
    const int grow = 3 * static_cast<int>(std::ceil(hudScale));
    return {std::max(0, static_cast<int>(box.x0) - grow), std::max(0, kScreenHeight - static_cast<int>(box.y1) - grow),
            std::min(kScreenWidth, static_cast<int>(box.x1) + grow),
            std::min(kScreenHeight, kScreenHeight - static_cast<int>(box.y0) + grow)};
}
std::vector<Area> readoutAndGauge(float hudScale) {
    const app::ScreenRect gauge = app::gaugeScreenRect(kScreenWidth, kScreenHeight);
    const std::string text = app::altitudeReadoutText(kHomeAltitude);
    const app::TextOrigin at = app::altitudeReadoutOrigin(gauge, app::textWidth(text, hudScale), hudScale);
    return {areaOf(app::lineBox(text, at.x, at.y, hudScale), hudScale),
            areaOf({gauge.left, gauge.bottom, gauge.right, gauge.top}, hudScale)};
}

int changedWithin(const Screenshot& a, const Screenshot& b, const std::vector<Area>& areas) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    int changed = 0;
    for (const Area& area : areas)
        for (int y = area.y0; y < area.y1; ++y)
            for (int x = area.x0; x < area.x1; ++x) changed += near(a.at(x, y), b.at(x, y), 24) ? 0 : 1;
    return changed;
}

// The screen's panel darkens a good part of the still home screen.
bool screenOpen(const Screenshot& home, const Screenshot& now) {
    return changedPixels(home, now, 24) > kScreenWidth * kScreenHeight / 20;
}

class OptionsScreenTest : public GameSession {
protected:
    std::unique_ptr<GameProcess> startAtScale(float hudScale) {
        scratch.write("config/quorvel/settings.conf",
                      "width = 1280\nheight = 720\nhud_scale = " + std::to_string(hudScale) + "\n");
        GameLaunch launch;
        launch.environment = {{"XDG_CONFIG_HOME", (scratch.path() / "config").string()}};
        auto game = std::make_unique<GameProcess>(display, "", sourceDirectory(), launch);
        EXPECT_TRUE(display.waitForWindow("quorvel", 60)) << game->output();
        return game;
    }
};

TEST_F(OptionsScreenTest, NothingOfTheScreenReachesTheReadoutAndEscAfterARefusedKeyKeepsItOpen) {
    for (const float scale : {1.5f, 2.0f}) {
        SCOPED_TRACE("HUD scale " + std::to_string(scale));
        auto game = startAtScale(scale);
        bool up = false;
        lookUntil([](const Screenshot& s) { return s.width == kScreenWidth && s.brightest(1080, 590, 1200, 700) > 300; },
                  90, &up);
        ASSERT_TRUE(up) << "no gauge\n" << game->output();
        pause(2.0);
        const Screenshot home = look();
        const std::vector<Area> area = readoutAndGauge(scale);

        press("o", 0);
        Screenshot shot = lookUntil([&](const Screenshot& s) { return screenOpen(home, s); }, 20, &up);
        ASSERT_TRUE(up) << "the options screen did not open";
        EXPECT_EQ(changedWithin(home, shot, area), 0) << "the display page";
        // The sound page, the controls page, its last row (the cursor
        // wraps up to it, the rows scrolled), then up at steer left, picked.
        const struct {
            const char* keys;
            const char* what;
        } steps[] = {{"Right", "the sound page"}, {"Right", "the controls page"}, {"Up", "the last row"},
                     {"Down", "the page row again"},     {"Down", "the first row"},      {"Return", "waiting for a key"}};
        for (const auto& step : steps) {
            press(step.keys, 1.0);
            shot = look();
            EXPECT_TRUE(screenOpen(home, shot)) << step.what;
            EXPECT_EQ(changedWithin(home, shot, area), 0) << step.what;
        }
        const Screenshot waiting = shot;
        press("d", 1.0);  // steer right's key: refused
        const Screenshot refused = look();
        EXPECT_GT(changedPixels(waiting, refused, 24), 0) << "the refusal is said";
        EXPECT_EQ(changedWithin(home, refused, area), 0) << "a refused key";

        press("Escape", 1.5);
        const Screenshot kept = look();
        EXPECT_TRUE(screenOpen(home, kept)) << "Esc after the refused key closed the screen";
        EXPECT_GT(changedPixels(refused, kept, 24), 0) << "the binding ended: its message changed";
        EXPECT_EQ(changedWithin(home, kept, area), 0);

        press("Escape", 0);
        shot = lookUntil([&](const Screenshot& s) { return changedPixels(home, s, 24) < kScreenWidth * kScreenHeight / 100; },
                         20, &up);
        EXPECT_TRUE(up) << "the next Esc closes the screen: " << changedPixels(home, shot, 24) << " pixels differ";
        EXPECT_TRUE(game->running()) << game->output();
        press("Escape", 0);  // and the next quits
        EXPECT_EQ(game->waitForExit(30), 0) << game->output();
    }
}

}  // namespace
}  // namespace quorvel::testing
