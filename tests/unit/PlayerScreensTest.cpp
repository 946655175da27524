// The screens that must agree with each other: which phase images a frame
// shows, the gauge's needles, the altitude read-out beside the gauge at any
// window size, and a new window size reaching the layout.
#include <gtest/gtest.h>

#include <cmath>

#include "app/state/GameState.h"
#include "app/draw/GaugeLayout.h"
#include "app/frame/ScreenRules.h"
#include "app/frame/WindowFollow.h"
#include "app/draw/GaugeLayout.h"
#include "app/world/WorldLayout.h"

namespace quorvel::app {
namespace {

// The table fixes the precedence: game over hides win, and either of them hides the landing prompt
// and the spin warning. No row shows more than one image.
TEST(ScreenRules, EveryPhaseShowsItsImagesAndEndedJumpsAskForNothingMore) {
    struct Flags {
        bool home, won, over, band, spin;
    };
    // The two groups of flags are in different orders: won comes before over in the input, but
    // gameOver comes before win in the expected images. Mind this when adding a row.
    const struct {
        const char* phase;
        Flags flags;
        bool home, gameOver, win, landing, spin;
    } cases[] = {
        {"home", {true, false, false, false, false}, true, false, false, false, false},
        {"falling", {false, false, false, false, false}, false, false, false, false, false},
        {"flat spin", {false, false, false, false, true}, false, false, false, false, true},
        {"landing band", {false, false, false, true, false}, false, false, false, true, false},
        {"won in the band", {false, true, false, true, false}, false, false, true, false, false},
        {"crash in the band", {false, false, true, true, false}, false, true, false, false, false},
        {"won during a spin", {false, true, false, true, true}, false, false, true, false, false},
        {"over in a spin", {false, false, true, false, true}, false, true, false, false, false},
        {"won, then hit a fifth time", {false, true, true, true, false}, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        GameState s;
        s.homeScreen = c.flags.home, s.won = c.flags.won, s.gameOver = c.flags.over;
        s.inLandingBand = c.flags.band, s.inFlatSpin = c.flags.spin;
        const PhaseImages images = phaseImages(s);
        EXPECT_EQ(images.home, c.home) << c.phase;
        EXPECT_EQ(images.gameOver, c.gameOver) << c.phase;
        EXPECT_EQ(images.win, c.win) << c.phase;
        EXPECT_EQ(images.landingPrompt, c.landing) << c.phase;
        EXPECT_EQ(images.flatSpinWarning, c.spin) << c.phase;
    }
}

TEST(GaugeNeedles, LongNeedleTurnsPerTenThousandFeetShortPerHundredThousand) {
    // A reading is the place on a dial numbered 0 to 10, with whole turns dropped. At 128100 ft
    // the long needle has made 12.81 turns and reads 8.1, while the short one has made 1.281 turns
    // and reads 2.81.
    const struct {
        float feet, longReading, shortReading;
    } cases[] = {
        {128100, 8.1f, 2.81f}, {100000, 0, 0}, {10000, 0, 1}, {9350, 9.35f, 0.935f},
        {1500, 1.5f, 0.15f},   {55000, 5, 5.5f}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        const NeedleTurns turns = needleTurns(c.feet);
        EXPECT_NEAR(dialReading(turns.longNeedle), c.longReading, 1e-3) << c.feet;
        EXPECT_NEAR(dialReading(turns.shortNeedle), c.shortReading, 1e-3) << c.feet;
    }
}

// Where a point of the needle quad lands in the gauge's frame, where the
// dial is centred on the origin with 12 o'clock along +y.
Vec3 inGaugeFrame(const Mat4& needle, int windowWidth, float quadX, float quadZ) {
    // Undo the gauge placement: its scale is uniform and it only translates.
    const Mat4 placement = gaugePlacement(windowWidth);
    // The needle matrix already contains the gauge's placement, so the point comes out where the
    // window layout puts it. Subtracting the translation, held in at(3, 0) to at(3, 2), and
    // dividing by the scale brings it back to the dial's own units.
    const Vec4 p = needle * Vec4(quadX, 0, quadZ, 1);
    const float s = placement.at(0, 0);
    return Vec3((p.x - placement.at(3, 0)) / s, (p.y - placement.at(3, 1)) / s, (p.z - placement.at(3, 2)) / s);
}

TEST(GaugeNeedles, NeedlesStartAtTheDialsCentreAndPointClockwiseFromTwelve) {
    // A quarter turn has to point along +x, which is 3 o'clock; a needle turning the wrong way
    // would point along -x and fail.
    const struct {
        float turns;
        float dirX, dirY;
    } cases[] = {{0, 0, 1}, {0.25f, 1, 0}, {0.5f, 0, -1}, {0.75f, -1, 0}};
    for (Needle needle : {Needle::Long, Needle::Short})
        for (const auto& c : cases) {
            const Mat4 m = needleMatrix(1280, needle, c.turns);
            // The quad lies in its x-z plane, with z = 10 at the needle's pivot and z = -10 at its
            // tip. The pivot must stay on the dial's centre at each angle, or the needle would
            // swing around some other point.
            const Vec3 base = inGaugeFrame(m, 1280, 0, 10);  // the image's bottom edge
            const Vec3 tip = inGaugeFrame(m, 1280, 0, -10);  // its top edge
            EXPECT_NEAR(base.x, 0, 1e-3) << c.turns;
            EXPECT_NEAR(base.y, 0, 1e-3) << c.turns;
            const Vec3 along = tip - base;
            // Divided by the length, since the two needles differ in size and only the direction
            // is compared.
            EXPECT_NEAR(along.x / length(along), c.dirX, 1e-3) << c.turns;
            EXPECT_NEAR(along.y / length(along), c.dirY, 1e-3) << c.turns;
            EXPECT_NEAR(along.z, 0, 1e-4) << "flat on the dial";
        }
    // With the pivot on the origin, the tip's distance from it is the needle's length. Undoing the
    // placement makes the result independent of the window width, here 800.
    const float longLength = length(inGaugeFrame(needleMatrix(800, Needle::Long, 0), 800, 0, -10));
    const float shortLength = length(inGaugeFrame(needleMatrix(800, Needle::Short, 0), 800, 0, -10));
    EXPECT_GT(longLength, shortLength * 1.4f);
    EXPECT_LT(longLength, 8.4f) << "inside the dial's face";
}

TEST(AltitudeReadout, StandsLeftOfTheGaugeLevelWithItsMiddleAtEveryWindowSize) {
    // Wide and nearly square windows, both larger and smaller than 800 by 600, so a position that
    // fits just one shape is caught.
    const int sizes[][2] = {{800, 600}, {1024, 768}, {1280, 720}, {1366, 768}, {1920, 1080}, {640, 480}, {1600, 900}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        const ScreenRect gauge = gaugeScreenRect(w, h);
        ASSERT_GT(gauge.right, gauge.left);
        EXPECT_GT(gauge.left, w / 2.0) << w << "x" << h << ": the gauge is in the right half";
        // Heights count upwards from the bottom of the window, so a top edge below h / 2 means the
        // lower half.
        EXPECT_LT(gauge.top, h / 2.0) << w << "x" << h << ": and in the lower half";
        const int textWidth = 80;  // "128100 ft " in the 18-pixel font
        const TextOrigin at = altitudeReadoutOrigin(gauge, textWidth);
        // Together with the next check this leaves a gap of less than 30 pixels between the text's
        // right end and the gauge, without overlap.
        EXPECT_LE(at.x + textWidth, gauge.left) << w << "x" << h << ": the text ends before the gauge";
        EXPECT_GT(at.x + textWidth, gauge.left - 30) << w << "x" << h << ": and right beside it";
        EXPECT_GT(at.y, gauge.bottom) << w << "x" << h;
        // Allows 13 pixels for the height of the capitals above the text's origin.
        EXPECT_LT(at.y + 13, gauge.top) << w << "x" << h << ": capitals within the gauge's height";
    }
    // The gauge's bezel as screenshots show it (pixels from the top left).
    const ScreenRect gauge = gaugeScreenRect(1280, 720);
    EXPECT_NEAR(gauge.left, 1069, 3);
    // Screenshots count from the top, so the edge is turned over first: a top at 140 from the
    // bottom becomes 720 - 140 = 580.
    EXPECT_NEAR(720 - gauge.top, 580, 3);
    const ScreenRect small = gaugeScreenRect(800, 600);
    EXPECT_NEAR(small.left, 643, 3);
    EXPECT_NEAR(600 - small.top, 483, 3);
}

TEST(AltitudeReadout, NeverLeavesTheWindowOnTheLeft) {
    // None of this gauge's edges lies beyond 100, so a text 200 pixels wide cannot fit to its
    // left. The start would be negative and is held at 0 instead.
    ScreenRect gauge{20, 10, 100, 90};
    EXPECT_EQ(altitudeReadoutOrigin(gauge, 200).x, 0);
}

TEST(WindowFollow, ANewSizeReachesTheRecordAndTheGaugeAMinimisedWindowDoesNot) {
    GameState s;
    s.windowWidth = 800, s.windowHeight = 600;
    EXPECT_FALSE(adoptWindowSize(s, 800, 600));
    // A minimised window reports 0 by 0. Taking that over would leave the layout without a size to
    // work from, so the old one stays in the record.
    EXPECT_FALSE(adoptWindowSize(s, 0, 0));
    EXPECT_EQ(s.windowWidth, 800);
    // The return value tells the caller that the record has changed, not just that a size was
    // handed in.
    EXPECT_TRUE(adoptWindowSize(s, 1280, 720));
    EXPECT_EQ(s.windowWidth, 1280);
    EXPECT_EQ(s.windowHeight, 720);
    EXPECT_TRUE(adoptWindowSize(s, 1280, 800)) << "a height alone is a change too";
}

}  // namespace
}  // namespace quorvel::app
