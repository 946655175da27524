// The collision cue: scream, three seconds of frame time, music again, all
// held by a pause; the fifth cue ends the game.
#include <gtest/gtest.h>

#include "app/frame/MainLoop.h"
#include "app/state/GameState.h"

namespace quorvel::app {
namespace {

// collisionCue runs once a frame and keeps its progress in GameState: a pending flag, the cue time
// and a count. A pending collision with cue time 0 starts a cue and is counted; later passes add
// frame time until the time is above 3, and then flag and time are cleared. applyCollisionLimit
// afterwards turns the count into the end of the game.
TEST(CollisionCue, HalfSecondFramesRunTheCueForSevenPassesThenEndIt) {
    GameState state;
    state.collisionPending = true;

    // The starting pass already adds its own frame time.
    collisionCue(state, 0.5);
    EXPECT_EQ(state.collisionCount, 1);
    EXPECT_DOUBLE_EQ(state.collisionCueTime, 0.5);

    // The limit is checked before time is added and 3.0 is not above 3, so one more pass runs to
    // 3.5.
    const double expected[] = {1.0, 1.5, 2.0, 2.5, 3.0, 3.5};
    for (double cueTime : expected) {
        collisionCue(state, 0.5);
        EXPECT_DOUBLE_EQ(state.collisionCueTime, cueTime);
        EXPECT_TRUE(state.collisionPending);
    }
    collisionCue(state, 0.5);  // above 3: the music returns and the cue ends
    EXPECT_FALSE(state.collisionPending);
    EXPECT_EQ(state.collisionCueTime, 0);
    EXPECT_EQ(state.collisionCount, 1) << "contacts during a cue neither count nor restart it";
}

TEST(CollisionCue, DoesNothingWithoutAPendingCollision) {
    GameState state;
    collisionCue(state, 0.5);
    EXPECT_EQ(state.collisionCount, 0);
    EXPECT_EQ(state.collisionCueTime, 0);
}

TEST(CollisionCue, ANegativeCueTimeDoesNothing) {
    GameState state;
    state.collisionPending = true;
    // A negative time is neither a start nor a running cue, so the collision stays pending.
    state.collisionCueTime = -1;
    collisionCue(state, 0.5);
    EXPECT_EQ(state.collisionCueTime, -1);
    EXPECT_EQ(state.collisionCount, 0);
    EXPECT_TRUE(state.collisionPending);
}

TEST(CollisionCue, AZeroFrameTimeStartsTheCueWithoutAdvancingIt) {
    GameState state;
    state.collisionPending = true;
    collisionCue(state, 0.0);
    EXPECT_EQ(state.collisionCount, 1);
    EXPECT_EQ(state.collisionCueTime, 0);
    collisionCue(state, 0.0);  // still at 0: the next pass counts as a new start
    EXPECT_EQ(state.collisionCount, 2);
}

// The cue is a rule of every phase: paused, a contact still starts it and it
// still runs on by the frame's time (what it plays meanwhile waits with the
// paused sound, SoundBank.h).
TEST(CollisionCue, APauseNeitherKeepsACueFromStartingNorHoldsIt) {
    GameState state;
    state.collisionPending = true;
    state.options.paused = true;
    collisionCue(state, 0.5);
    EXPECT_EQ(state.collisionCount, 1);
    for (int pass = 0; pass < 6; ++pass) collisionCue(state, 0.5);  // to 3.5
    collisionCue(state, 0.5);
    EXPECT_FALSE(state.collisionPending) << "the cue ended within the pause";
    EXPECT_EQ(state.collisionCueTime, 0);
}

TEST(CollisionLimit, TheFifthCueEndsTheGameInItsOwnPassAndASixthKeepsItOver) {
    GameState state;
    for (int cue = 1; cue <= 6; ++cue) {
        state.collisionPending = true;
        // Clearing the time by hand makes each round a new cue without running the last one to its
        // end.
        state.collisionCueTime = 0;
        collisionCue(state, 0.1);
        // Called after the cue so that it sees the count just raised; the other way round, the
        // game would end a pass late.
        applyCollisionLimit(state);
        EXPECT_EQ(state.collisionCount, cue);
        EXPECT_EQ(state.gameOver, cue >= 5) << "after cue " << cue;
    }
}

}  // namespace
}  // namespace quorvel::app
