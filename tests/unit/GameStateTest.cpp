// The start values the first frame relies on.
#include <gtest/gtest.h>

#include "app/state/GameState.h"

namespace quorvel::app {
namespace {

// Checks default-constructed GameState objects field by field, with no setup and no frame run in
// between, so a changed initial value shows up here.
TEST(GameStateStart, BeginsOnTheHomeScreenWithNothingShownOrRunning) {
    const GameState s;
    EXPECT_TRUE(s.homeScreen);
    EXPECT_FALSE(s.won || s.gameOver || s.inFlatSpin || s.inLandingBand || s.collisionPending);
    EXPECT_EQ(s.fallSpeed, 1.0f);
    EXPECT_EQ(s.collisionCount, 0);
    EXPECT_EQ(s.collisionCueTime, 0);
    EXPECT_EQ(s.windowWidth, 0);
    // One diagonal entry of one is enough to tell this start from an all-zero matrix.
    EXPECT_EQ(s.particleModelMatrix.at(0, 0), 1.0f);
    EXPECT_EQ(s.textureProgram, nullptr);
    EXPECT_TRUE(s.worldObjectList.empty() && s.skyboxList.empty() && s.flareList.empty());
    for (const auto& stream : s.particleStreams) EXPECT_TRUE(stream.empty());
}

TEST(GameStateStart, OptionsStartBilinearLinearTransparentWithEveryMessageHidden) {
    // The options are copied out because the temporary GameState is gone after this statement.
    const render::DisplayOptions o = GameState().options;
    EXPECT_FALSE(o.showFrameStats || o.wireframe || o.frustumCulling || o.paused);
    EXPECT_TRUE(o.transparency);
    EXPECT_EQ(o.samplingMode, render::SamplingMode::Bilinear);
    EXPECT_EQ(o.mipMapMode, render::MipMapMode::Linear);
    // The clocks start at 3.0, not at zero; 3.0 is exact in a double, so plain equality holds.
    for (double clock : {o.wireframeMessageTime, o.samplingMessageTime, o.mipMapMessageTime,
                         o.transparencyMessageTime, o.frustumCullingMessageTime, o.pauseMessageTime})
        EXPECT_EQ(clock, 3.0);
}

}  // namespace
}  // namespace quorvel::app
