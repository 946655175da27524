// The autopilot's decisions without a game: the lane it picks across the
// obstacle field, and the keys it holds and taps in each phase of a jump.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/demo/Autopilot.h"
#include "physics/ActorRules.h"

namespace quorvel::app {
namespace {

// The lane tests pass obstacle shadows to chooseLane and measure its answer with laneClearance,
// using the same astronaut size for both. The key tests describe one frame in an AutopilotView and
// pass it to decideKeys, which returns the keys to hold and the keys to tap. AutopilotMemory
// carries what lasts between frames, such as elapsed time, so tests about waiting reuse one memory
// and table cases take a new one. Setting firstFrameSeen keeps a case from being treated as the
// start-up frame.
bool has(const std::vector<Key>& keys, Key key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

TEST(AutopilotLaneTest, TheLaneKeepsClearOfEveryShadowAndStaysInSteeringRange) {
    struct Case {
        const char* what;
        std::vector<ShadowBox> obstacles;
    };
    // A shadow is given as least x, greatest x, least y, greatest y, so the last case leaves free
    // only x above 120 with y above 140.
    const Case cases[] = {
        {"one obstacle in the middle", {{-20, 20, -20, 20}}},
        {"a wall on the left half", {{-300, 0, -300, 300}}},
        {"a grid of satellites near the start", {{-30, -20, 40, 60}, {0, 10, 0, 10}, {60, 80, 20, 30}, {-5, 5, -10, 0}}},
        {"everything but the top right corner", {{-300, 120, -300, 300}, {-300, 300, -300, 140}}},
    };
    for (const Case& c : cases) {
        // 5 and 8 are the astronaut's half sizes along x and y.
        const Lane lane = chooseLane(c.obstacles, 5, 8);
        EXPECT_GT(laneClearance(c.obstacles, 5, 8, lane.x, lane.y), 0) << c.what;
        EXPECT_GE(lane.x, physics::kLeftLimit) << c.what;
        EXPECT_LE(lane.x, physics::kRightLimit) << c.what;
        EXPECT_GE(lane.y, physics::kBottomLimit) << c.what;
        EXPECT_LE(lane.y, physics::kTopLimit) << c.what;
    }
}

TEST(AutopilotLaneTest, WithNothingInTheWayTheLaneIsWhereTheJumpStarts) {
    // No obstacles is valid input: with nothing to tell lanes apart, the choice must not drift to
    // an edge of the steering range.
    const Lane lane = chooseLane({}, 5, 8);
    EXPECT_EQ(lane.x, 0);
    EXPECT_EQ(lane.y, 0);
}

TEST(AutopilotLaneTest, ClearanceCountsTheAstronautsOwnSize) {
    const std::vector<ShadowBox> box = {{10, 20, -5, 5}};
    // The box begins at x = 10, so a point at the origin is 10 away; a half width of 4 leaves 6. A
    // centre at x = 15 lies between 10 and 20 and gives a negative clearance.
    EXPECT_FLOAT_EQ(laneClearance(box, 0, 0, 0, 0), 10);
    EXPECT_FLOAT_EQ(laneClearance(box, 4, 0, 0, 0), 6);
    EXPECT_LT(laneClearance(box, 0, 0, 15, 0), 0) << "inside";
}

AutopilotView falling(float x, float y, float speed) {
    AutopilotView v;
    v.homeScreen = false;
    v.x = x;
    v.y = y;
    v.fallSpeed = speed;
    v.lane = Lane{-160, -120};
    v.dt = 1.0 / 30;
    return v;
}

TEST(AutopilotKeysTest, OneSteeringKeyAtATimeAndSpeedOnlyInTheLane) {
    struct Case {
        const char* what;
        AutopilotView view;
        std::vector<Key> hold;
    };
    // The order of decisions is x, then y, then speed: the first case is off on both axes yet
    // holds only A. In the fifth case 0.5 off is within tolerance, so the key goes to speed; 6 or
    // 10 off is not.
    const Case cases[] = {
        {"left of the lane first", falling(0, 0, 1), {kKeyA}},
        {"then down", falling(-160, 0, 1), {kKeyS}},
        {"overshot left", falling(-170, -120, 1), {kKeyD}},
        {"overshot down", falling(-160, -126, 1), {kKeyW}},
        {"in the lane: faster", falling(-160.5f, -119.5f, 100), {kKeyK}},
        {"at cruise speed: nothing", falling(-160, -120, kAutopilotCruiseFallSpeed), {}},
    };
    for (const Case& c : cases) {
        AutopilotMemory memory;
        memory.firstFrameSeen = true;
        EXPECT_EQ(decideKeys(c.view, memory).hold, c.hold) << c.what;
    }
}

TEST(AutopilotKeysTest, AtALowFrameRateALaneWithinHalfAFramesMoveCountsAsReached) {
    AutopilotView v = falling(-155, -120, 1);
    v.dt = 0.1;  // 10 units a frame: 5 off is as close as it gets
    AutopilotMemory memory;
    // Exactly half a move must count as reached: another step would go from -155 to -165, again 5
    // off, and the steering would swing back and forth.
    EXPECT_EQ(decideKeys(v, memory).hold, std::vector<Key>{kKeyK});
}

TEST(AutopilotKeysTest, SpaceInASpinEnterInTheBand) {
    AutopilotMemory memory;
    // Only the presence of a tap is checked here, so other taps in the same frame would not fail
    // the test.
    AutopilotView spin = falling(-160, -120, 200);
    spin.inFlatSpin = true;
    EXPECT_TRUE(has(decideKeys(spin, memory).tap, kKeySpace));
    AutopilotView band = falling(-160, -120, 190);
    band.inLandingBand = true;
    const AutopilotKeys keys = decideKeys(band, memory);
    EXPECT_TRUE(has(keys.tap, kKeyEnter));
    EXPECT_FALSE(has(keys.tap, kKeySpace));
}

TEST(AutopilotKeysTest, OnASlowMachineItFallsSlowerSoTheBandLastsEightFrames) {
    // Eight frames in 8500 ft allow about 1060 ft a frame. Fall speed 190 drops about 3000 ft a
    // second, so 0.1 s frames need no slowing, while one-second frames need 67 and half-second
    // frames twice that. A frame time of 0 gives the normal cruise speed.
    const struct {
        double frameSeconds;
        float cruise;
    } cases[] = {{1.0 / 60, 190}, {0.1, 190}, {0.5, 134}, {1.0, 67}, {0, 190}};
    for (const auto& c : cases) {
        EXPECT_EQ(cruiseFallSpeed(c.frameSeconds), c.cruise) << c.frameSeconds;
        // At full cruise speed the band lasts longer than eight frames, so the equation holds just
        // for the slowed cases.
        if (c.frameSeconds > 0 && c.cruise < kAutopilotCruiseFallSpeed) {
            // The tolerance is what one unit of fall speed covers in eight frames, because the
            // cruise speeds expected here are whole numbers.
            EXPECT_NEAR(8 * feetPerFrame(c.cruise, c.frameSeconds), 8500, 8 * feetPerFrame(1, c.frameSeconds))
                << "the band's 8500 ft in eight frames";
        }
    }

    AutopilotMemory memory;
    memory.firstFrameSeen = true;
    AutopilotView slow = falling(-160, -120, 100);
    slow.dt = 1.0;
    // The view is already in its lane, which leaves the one key free for speed: 100 is above 67
    // and calls for M, 60 is below it and calls for K.
    EXPECT_EQ(decideKeys(slow, memory).hold, std::vector<Key>{kKeyM}) << "one-second frames: down towards 67";
    slow.fallSpeed = 60;
    EXPECT_EQ(decideKeys(slow, memory).hold, std::vector<Key>{kKeyK});
}

TEST(AutopilotKeysTest, EnterInTheBandOrTheFrameBeforeItWhenFramesAreLong) {
    struct Case {
        float altitudeFeet;
        double frameSeconds;
        bool tap;
    };
    // At fall speed 190 the altitude drops about 3000 ft a second.
    const Case cases[] = {
        {10500, 0.1, false}, {9900, 0.1, true},                      // short frames: inside only
        {17000, 1.0, false}, {15000, 1.0, true}, {9000, 1.0, true},  // 3000 ft frames: one frame early
    };
    for (const Case& c : cases) {
        AutopilotMemory memory;
        memory.firstFrameSeen = true;
        AutopilotView v = falling(-160, -120, 190);
        v.dt = c.frameSeconds;
        v.altitudeFeet = c.altitudeFeet;
        // At 15000 ft this is false and Enter is still expected, so the early tap has to come from
        // altitudeFeet and dt.
        v.inLandingBand = c.altitudeFeet <= 10000;
        EXPECT_EQ(has(decideKeys(v, memory).tap, kKeyEnter), c.tap) << c.altitudeFeet << " ft, " << c.frameSeconds << " s";
    }
}

TEST(AutopilotKeysTest, TheHomeScreenShowsForASecondNotCountingStartUp) {
    AutopilotMemory memory;
    AutopilotView home;
    home.dt = 5;  // the first frame's time is the whole start-up
    EXPECT_TRUE(decideKeys(home, memory).tap.empty());
    // The 5 seconds were not counted, so the wait stands at 0.6 after this frame and at 1.2 after
    // the next, which passes one second and taps Enter.
    home.dt = 0.6;
    EXPECT_TRUE(decideKeys(home, memory).tap.empty());
    EXPECT_EQ(decideKeys(home, memory).tap, std::vector<Key>{kKeyEnter});
}

TEST(AutopilotKeysTest, EscapeThreeSecondsAfterTheEndAndNothingBefore) {
    for (const bool won : {true, false}) {
        AutopilotMemory memory;
        memory.firstFrameSeen = true;
        AutopilotView end = falling(-160, -120, 190);
        end.won = won;
        end.gameOver = !won;
        // In a running jump the band would call for Enter; once the game is won or lost it must
        // not.
        end.inLandingBand = true;
        end.dt = 1.0;
        // Two one-second frames pass without keys; the third brings the wait to exactly 3 seconds,
        // which is enough.
        for (int second = 1; second < 3; ++second) {
            const AutopilotKeys keys = decideKeys(end, memory);
            EXPECT_TRUE(keys.hold.empty() && keys.tap.empty()) << "second " << second;
        }
        // Escape is held rather than tapped, so it has to be looked for in hold.
        EXPECT_EQ(decideKeys(end, memory).hold, std::vector<Key>{kKeyEsc});
    }
}

}  // namespace
}  // namespace quorvel::app
