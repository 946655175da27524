// The option switches with their one-second messages, the statistics line,
// and the altitude rules of landing and crashing.
#include <gtest/gtest.h>

#include "app/draw/HudLayout.h"
#include "app/frame/AltitudeRules.h"
#include "app/frame/OptionToggles.h"
#include "support/HandedInput.h"
#include "app/state/GameState.h"

namespace quorvel::app {
namespace {

using render::DisplayOptions;

TEST(OptionToggles, F5CyclesLinearOffNearestLinearShowingEachNewLine) {
    DisplayOptions o;
    const char* expected[] = {"Mip Mapping: Off", "Mip Mapping: Nearest Neighbor", "Mip Mapping: Linear"};
    for (const char* line : expected) {
        EXPECT_EQ(stepToggle(o, Toggle::MipMap, true, 0.1), line);
        // The tap's own frame already counts: the clock restarts from 0 and has this frame's 0.1 s
        // added before the call returns.
        EXPECT_DOUBLE_EQ(o.mipMapMessageTime, 0.1);
    }
    EXPECT_EQ(o.mipMapMode, render::MipMapMode::Linear);
}

TEST(OptionToggles, AMessageShowsWhileItsClockIsBelowOneSecond) {
    DisplayOptions o;
    EXPECT_EQ(stepToggle(o, Toggle::Wireframe, false, 0.25), "") << "hidden at start";
    EXPECT_EQ(stepToggle(o, Toggle::Wireframe, true, 0.25), "Wireframe: On");
    // The tap leaves the clock at 0.25. Each later frame compares the clock first and adds its
    // time after, so the line shows at 0.25, 0.5 and 0.75 and is gone at 1.0. The tap's own frame
    // is not in this count.
    int shownAfterTap = 0;
    while (!stepToggle(o, Toggle::Wireframe, false, 0.25).empty()) ++shownAfterTap;
    EXPECT_EQ(shownAfterTap, 3) << "frames at clock 0.25, 0.5, 0.75";
    EXPECT_TRUE(o.wireframe);
}

TEST(OptionToggles, ANewTapRestartsTheSecond) {
    DisplayOptions o;
    stepToggle(o, Toggle::Pause, true, 0.9);
    EXPECT_EQ(stepToggle(o, Toggle::Pause, true, 0.9), "Pause: Off");
    // Without the restart the clock would stand at 1.8 and the next frame would show nothing; at
    // 0.9 it still shows the line.
    EXPECT_DOUBLE_EQ(o.pauseMessageTime, 0.9);
    EXPECT_EQ(stepToggle(o, Toggle::Pause, false, 0.9), "Pause: Off");
}

TEST(OptionToggles, EverySwitchHasItsLinesKeyAndRow) {
    const struct {
        Toggle toggle;
        int key, y;
        const char* lineAfterOneTap;
    } cases[] = {
        {Toggle::Wireframe, kKeyF3, 40, "Wireframe: On"},
        {Toggle::Sampling, kKeyF4, 60, "Texture-Sampling: Nearest Neighbor"},
        {Toggle::MipMap, kKeyF5, 80, "Mip Mapping: Off"},
        {Toggle::Transparency, kKeyF9, 100, "Transparency: Off"},
        {Toggle::FrustumCulling, kKeyF8, 120, "View-Frustum-Culling: On"},
        {Toggle::Pause, kKeyP, 140, "Pause: On"},
    };
    for (const auto& c : cases) {
        DisplayOptions o;
        EXPECT_EQ(toggleKey(c.toggle), c.key);
        EXPECT_EQ(hudRowY(toggleRow(c.toggle)), c.y);
        // A frame time of 0 is enough, since a tap gives the new line in the same call.
        EXPECT_EQ(stepToggle(o, c.toggle, true, 0), c.lineAfterOneTap);
    }
    DisplayOptions o;
    stepToggle(o, Toggle::Sampling, true, 0);
    EXPECT_EQ(stepToggle(o, Toggle::Sampling, true, 0), "Texture-Sampling: Bilinear");
}

TEST(OptionToggles, AModeOutsideItsTableShowsNothingAndKeepsItsClock) {
    DisplayOptions o;
    o.samplingMode = static_cast<render::SamplingMode>(7);
    o.samplingMessageTime = 0.2;
    EXPECT_EQ(stepToggle(o, Toggle::Sampling, false, 0.1), "");
    // With no line to show the clock is not advanced either: it stays at 0.2 and does not become
    // 0.3.
    EXPECT_DOUBLE_EQ(o.samplingMessageTime, 0.2);
}

TEST(FrameStatistics, QuarterSecondFramesCloseThePeriodOnTheFifthFrame) {
    GameState s;
    EXPECT_EQ(frameStatisticsLine(s), "Frame Time: 0 ms, FPS: 0 , no of objects rendered: 0");
    // 0.25 has an exact binary form, so four frames add up to exactly 1.0 and the period must need
    // more than that to close.
    for (int frame = 0; frame < 4; ++frame) accumulateFrameStatistics(s, 0.25);
    EXPECT_EQ(s.framesPerSecond, 0) << "exactly 1.0 s does not close the period";
    accumulateFrameStatistics(s, 0.25);
    // The figure is the number of frames in the closed period, five here, though they took 1.25 s.
    EXPECT_EQ(s.framesPerSecond, 5);
    EXPECT_EQ(s.frameTimeMs, 250);
    EXPECT_EQ(s.statsFrames, 0);
    s.objectsRendered = 66;
    EXPECT_EQ(frameStatisticsLine(s), "Frame Time: 250 ms, FPS: 5 , no of objects rendered: 66");
    s.framesPerSecond = 60;
    s.frameTimeMs = 16.6667f;
    EXPECT_EQ(frameStatisticsLine(s), "Frame Time: 16.6667 ms, FPS: 60 , no of objects rendered: 66");
}

class AltitudeRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.startAltitudeFeet = kStartAltitudeFeet;
        s.homeScreen = false;
    }
    testing::HandedInput in;
    GameState s;
};

TEST_F(AltitudeRulesTest, ProgressBecomesFeetAndPicksTheGaugeAndTheBand) {
    // The feet fall by 475 for each unit of progress: at 250 they are 128100 - 118750 = 9350. At
    // 267 the sum gives 1275, below the band, so the game is over and the altitude is held at
    // 1500.
    const struct {
        float progress, feet;
        GaugeImage gauge;
        bool band, over;
    } cases[] = {
        {0, 128100, GaugeImage::Green, false, false},   {248.6f, 10015, GaugeImage::Green, false, false},
        {248.7f, 9967.5f, GaugeImage::Red, true, false}, {250, 9350, GaugeImage::Red, true, false},
        {260, 4600, GaugeImage::Red, true, false},      {267, 1500, GaugeImage::Red, false, true},
        {270, 1500, GaugeImage::Red, false, true},
    };
    for (const auto& c : cases) {
        // Each case works on its own copy, because the rules write the altitude, the band and the
        // end of the game into the state.
        GameState t = s;
        t.earthProgress = c.progress;
        EXPECT_EQ(applyAltitudeRules(t, in.controls), c.gauge) << c.progress;
        EXPECT_NEAR(t.altitudeFeet, c.feet, 1) << c.progress;
        EXPECT_EQ(t.inLandingBand, c.band) << c.progress;
        EXPECT_EQ(t.gameOver, c.over) << c.progress;
    }
}

TEST_F(AltitudeRulesTest, BothEdgesOfTheBandBelongToIt) {
    for (float feet : {10000.0f, 1500.0f}) {
        GameState t = s;
        t.startAltitudeFeet = feet;  // progress 0 lands exactly on the edge
        EXPECT_EQ(applyAltitudeRules(t, in.controls), GaugeImage::Red);
        EXPECT_TRUE(t.inLandingBand) << feet;
        // At exactly 1500 the game goes on; only a computed altitude below it ends the game, even
        // though that one is then shown as 1500 too.
        EXPECT_FALSE(t.gameOver) << feet;
    }
}

TEST_F(AltitudeRulesTest, EnterLeavesTheHomeScreenAndLaterLandsInTheBand) {
    s.homeScreen = true;
    applyAltitudeRules(s, in.controls);
    EXPECT_TRUE(s.homeScreen);
    in.tap(kKeyEnter);
    applyAltitudeRules(s, in.controls);
    EXPECT_FALSE(s.homeScreen);
    // The Enter that leaves the home screen does not also land: the altitude is still far above
    // the band.
    EXPECT_FALSE(s.won);

    s.earthProgress = 250;
    applyAltitudeRules(s, in.controls);
    // Progress 250 is 9350 ft, inside the band, yet nothing is won: the first Enter was used up by
    // the home screen and a new tap is needed.
    EXPECT_FALSE(s.won);
    in.tap(kKeyEnter);
    applyAltitudeRules(s, in.controls);
    EXPECT_TRUE(s.won);
}

TEST_F(AltitudeRulesTest, AnEnterTapMadeAboveTheBandWinsInItsFirstFrame) {
    in.tap(kKeyEnter);
    applyAltitudeRules(s, in.controls);  // 128100 ft: Enter is not read
    EXPECT_FALSE(s.won);
    // Progress 249 is 9825 ft, just inside the band. The tap was not read above it and no new
    // input frame came between, so it is still there to be read.
    s.earthProgress = 249;
    applyAltitudeRules(s, in.controls);
    EXPECT_TRUE(s.won);
}

TEST(Blink, HalfASecondOnHalfASecondOffThenAgain) {
    double clock = 0;
    std::string pattern;
    // The clock is passed on from call to call and changed by each. One round takes five frames,
    // so eleven frames cover two rounds and the start of a third.
    for (int frame = 0; frame < 11; ++frame) pattern += blinkVisible(clock, 0.25) ? '#' : '.';
    // shown at 0, 0.25, 0.5; hidden at 0.75, 1.0 (reset); shown again from 0.
    EXPECT_EQ(pattern, "###..###..#");
}

}  // namespace
}  // namespace quorvel::app
