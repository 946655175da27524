// Racing the best jump's ghost with the real binary: a demo jump into a data
// folder of the test's own is the best jump, then a different jump (the
// committed demo recording) replays against it. The autopilot flies below
// the view, so at every moment sampled the ghost's marker is on screen in
// the ghost's pale blue, and the line
// that says how far ahead it is shows under the G line's row; with
// --no-ghost, at the same moments, none of it does.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "GameSession.h"

namespace quorvel::testing {
namespace {

// The gap line's box on the 1280 x 720 screen at HUD scale 1 (its row is
// 180 pixels above the bottom edge), pixels from the top left.
constexpr int kGapLeft = 0, kGapRight = 300, kGapTop = 520, kGapBottom = 550;

// The ghost's pale blue (0.55, 0.9, 1.0) as its marker and line show it:
// bright blue, green nearly as high, red well below. The Earth's blues and
// the flare's rings are darker or greyer, the gauge's green marks less blue.
// (The translucent ghost itself is as dark as the rings over black space;
// its marker is what shows while it flies out of view.)
bool ghostBlue(const Rgb& p) { return p.b >= 200 && p.g <= p.b && p.g * 5 >= p.b * 4 && p.r * 4 <= p.g * 3; }

// The marker stands within this many pixels of an edge at HUD scale 1 (the
// fountain's white points over the blue Earth in the middle can look alike).
constexpr int kEdgeBand = 100;

// The ghost's blue in the gap line's box, or along the window's edges
// outside it.
int ghostPixels(const Screenshot& shot, bool gapLine) {
    int found = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const bool inGap = x >= kGapLeft && x < kGapRight && y >= kGapTop && y < kGapBottom;
            const bool nearEdge = x < kEdgeBand || y < kEdgeBand || x >= shot.width - kEdgeBand ||
                                  y >= shot.height - kEdgeBand;
            if (gapLine ? inGap : !inGap && nearEdge) found += ghostBlue(shot.at(x, y));
        }
    return found;
}

int runQuietly(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TEST(GhostRaceTest, AReplayRacingTheBestJumpShowsTheGhostsMarkerAndGapAtEveryMomentAndNothingWithout) {
    ScratchDirectory data;
    {
        VirtualDisplay display;
        ASSERT_TRUE(display.ready());
        ASSERT_EQ(runQuietly("cd " + quoted(sourceDirectory()) + " && env DISPLAY=" + display.name() +
                             " SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" + quoted(data.path()) + " " +
                             quoted(gameBinary()) + " --demo --windowed --width 320 --height 240 </dev/null"),
                  0);
    }
    ASSERT_TRUE(std::filesystem::exists(data.path() / "quorvel" / "best.track"));

    VirtualDisplay withDisplay, withoutDisplay;
    ASSERT_TRUE(withDisplay.ready() && withoutDisplay.ready());
    const auto launch = [&](bool ghost) {
        GameLaunch l;
        l.arguments = {"--replay", (sourceDirectory() / "bench" / "demo-jump.rec").string(), "--width", "1280",
                       "--height", "720"};
        if (!ghost) l.arguments.push_back("--no-ghost");
        l.environment = {{"XDG_DATA_HOME", data.path().string()}, {"SDL_AUDIODRIVER", "dummy"}};
        l.standardInput = "/dev/null";
        return l;
    };
    GameProcess with(withDisplay, "", sourceDirectory(), launch(true));
    GameProcess without(withoutDisplay, "", sourceDirectory(), launch(false));
    ASSERT_TRUE(withDisplay.waitForWindow("quorvel", 60)) << with.output();
    ASSERT_TRUE(withoutDisplay.waitForWindow("quorvel", 60)) << without.output();

    // The recording leaves the home screen after about three seconds and
    // steers to the lower right; the demo's ghost flies out of view below.
    ScratchDirectory shots;
    const auto began = std::chrono::steady_clock::now();
    for (double moment = 8; moment <= 38; moment += 6) {
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() < moment)
            ::usleep(100000);
        const std::filesystem::path a = shots.path() / "with.png", b = shots.path() / "without.png";
        ASSERT_TRUE(withDisplay.screenshot(a) && withoutDisplay.screenshot(b));
        const auto racing = loadScreenshot(a), alone = loadScreenshot(b);
        ASSERT_TRUE(racing && alone);
        SCOPED_TRACE(::testing::Message() << moment << " s after the window opened");
        EXPECT_GT(ghostPixels(*racing, false), 300) << "the ghost's marker";
        EXPECT_GT(ghostPixels(*racing, true), 40) << "the gap line";
        EXPECT_LT(ghostPixels(*alone, false), 40) << "no marker with --no-ghost";
        EXPECT_LT(ghostPixels(*alone, true), 5) << "no gap line with --no-ghost";
        std::printf("%.0f s: marker %d px, gap line %d px; with --no-ghost %d and %d\n", moment,
                    ghostPixels(*racing, false), ghostPixels(*racing, true), ghostPixels(*alone, false),
                    ghostPixels(*alone, true));
    }
}

}  // namespace
}  // namespace quorvel::testing
