// Held and tapped keys as the rules read them, and the one steering code a
// frame hands to every object.
#include <gtest/gtest.h>

#include "app/frame/KeyBindings.h"
#include "app/frame/KeyMap.h"
#include "platform/ScriptedBackend.h"

namespace quorvel::app {
namespace {

// Puts a scripted keyboard with sticky keys behind the platform calls for each test. The backend
// is installed as a bare pointer, so TearDown takes it out again before the script member is
// destroyed.
class KeyMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        script.enableStickyKeys();
        platform::setBackend(&script);
    }
    void TearDown() override { platform::setBackend(nullptr); }

    platform::ScriptedBackend script;
};

TEST_F(KeyMapTest, HeldCountsInEveryFrameTheKeyIsDown) {
    script.press(kKeyK);
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(isHeld(kKeyK)) << frame;
    script.release(kKeyK);
    // With sticky keys a release leaves one more pressed reading behind. The first read uses it up
    // and the second sees the key as up.
    EXPECT_TRUE(isHeld(kKeyK)) << "a release not yet polled reads pressed once";
    EXPECT_FALSE(isHeld(kKeyK));
}

TEST_F(KeyMapTest, ATapHeldForManyFramesCountsOnceAfterItsRelease) {
    script.press(kKeyF3);
    // Reading during the hold must neither count the tap nor spoil it: ten reads say no, the first
    // after the release says yes, and the next says no again.
    for (int frame = 0; frame < 10; ++frame) EXPECT_FALSE(wasTapped(kKeyF3)) << frame;
    script.release(kKeyF3);
    EXPECT_TRUE(wasTapped(kKeyF3));
    EXPECT_FALSE(wasTapped(kKeyF3));
}

TEST_F(KeyMapTest, AShortPressBetweenPollsStillCountsOnce) {
    script.tap(kKeyEnter);
    EXPECT_TRUE(wasTapped(kKeyEnter));
    EXPECT_FALSE(wasTapped(kKeyEnter));
}

TEST_F(KeyMapTest, ATapWaitsUntilTheKeyIsNextRead) {
    // Space tapped while nobody polls it: the press is kept for the first read.
    script.tap(kKeySpace);
    script.tap(kKeySpace);
    EXPECT_TRUE(wasTapped(kKeySpace)) << "several unread taps count once";
    EXPECT_FALSE(wasTapped(kKeySpace));
}

// This backend never gets enableStickyKeys, so a key that went down and up before the read leaves
// no trace.
TEST_F(KeyMapTest, WithoutStickyKeysAShortPressIsLost) {
    platform::ScriptedBackend plain;
    platform::setBackend(&plain);
    plain.tap(kKeyEnter);
    EXPECT_FALSE(wasTapped(kKeyEnter));
}

TEST_F(KeyMapTest, AnActionReadsThePlayersKeyAndItsOwnKeyNoLonger) {
    KeyBindings keys = defaultKeyBindings();
    // The indexes follow the order of kKeyActions, where 4 is K's action and 7 is Enter's.
    keys[4] = 'J';     // faster
    keys[7] = 'L';     // confirm
    bindKeys(keys);
    script.press('J');
    script.press(kKeyK);
    // K is down as well, so this alone does not show which key was read. The proof comes below,
    // when J is up, K is still down and the action reads as not held.
    EXPECT_TRUE(isHeld(kKeyK)) << "J does what K did";
    script.release('J');
    isHeld(kKeyK);  // the sticky release
    EXPECT_FALSE(isHeld(kKeyK)) << "K itself does nothing now";
    script.tap('L');
    EXPECT_TRUE(wasTapped(kKeyEnter));
    // The bindings are shared by the whole program and must be put back for later tests. K has
    // been down since its press above, so it reads as held again at once.
    bindKeys(defaultKeyBindings());
    EXPECT_TRUE(isHeld(kKeyK));
}

TEST_F(KeyMapTest, WhileTheOptionsScreenHasTheKeyboardTheRulesReadNothing) {
    script.press(kKeyEsc);
    script.tap(kKeyEnter);
    setKeysCaptured(true);
    EXPECT_FALSE(isHeld(kKeyEsc)) << "Esc on the options screen does not quit";
    // A read refused during capture must not use up the tap, since wasKeyTapped still finds it two
    // lines further on.
    EXPECT_FALSE(wasTapped(kKeyEnter));
    EXPECT_TRUE(isKeyHeld(kKeyEsc)) << "the screen itself still reads the keys";
    EXPECT_TRUE(wasKeyTapped(kKeyEnter));
    setKeysCaptured(false);
    EXPECT_TRUE(isHeld(kKeyEsc));
}

TEST(KeyBindings, AJumpIsKeptByActionSoItReplaysWithTheStandardKeys) {
    KeyBindings keys = defaultKeyBindings();
    keys[4] = 'J';  // faster, K by default
    bindKeys(keys);
    struct Case {
        int pressed;
        std::optional<int> kept;
    };
    // J now stands for the action whose default is K, so it is kept as K. K itself no longer has
    // an action and gives nothing. A keeps its own binding, and Esc and Q belong to no action in
    // the table, so both pass through unchanged.
    for (const Case c : {Case{'J', kKeyK}, Case{kKeyK, std::nullopt}, Case{kKeyA, kKeyA}, Case{kKeyEsc, kKeyEsc},
                         Case{'Q', 'Q'}}) {
        EXPECT_EQ(actionKeyFor(c.pressed), c.kept) << c.pressed;
    }
    bindKeys(defaultKeyBindings());
    EXPECT_EQ(actionKeyFor(kKeyK), kKeyK);
}

TEST(KeyBindings, EveryActionsDefaultIsTheKeyMapsOwnKey) {
    const int keyMap[] = {kKeyA, kKeyD, kKeyW, kKeyS, kKeyK, kKeyM, kKeySpace, kKeyEnter, kKeyP, kKeyR,
                          kKeyO, kKeyF7, kKeyF2, kKeyF3, kKeyF4, kKeyF5, kKeyF8, kKeyF9, kKeyF11};
    // Equal lengths are required first, as the loop uses one index for both arrays.
    ASSERT_EQ(std::size(keyMap), kKeyActionCount);
    for (std::size_t i = 0; i < kKeyActionCount; ++i) EXPECT_EQ(kKeyActions[i].defaultKey, keyMap[i]) << kKeyActions[i].name;
}

struct DirectionCase {
    const char* keys;
    scene::Direction expected;
};

// The order is a fixed ranking and not the order of pressing: "RA" still resets the camera,
// because R ranks last and so wins. SteeringKeys holds only one flag per key, so the order of the
// letters in a row is lost.
TEST(SteeringDirection, TheLastHeldKeyInTheOrderADWSKMRDecides) {
    const DirectionCase cases[] = {
        {"", scene::kNoSteering}, {"A", scene::kSteerLeft},   {"D", scene::kSteerRight},
        {"W", scene::kSteerUp},   {"S", scene::kSteerDown},   {"K", scene::kFaster},
        {"M", scene::kSlower},    {"R", scene::kResetCamera}, {"AD", scene::kSteerRight},
        {"WS", scene::kSteerDown}, {"AK", scene::kFaster},    {"DK", scene::kFaster},
        {"WK", scene::kFaster},   {"SK", scene::kFaster},     {"KM", scene::kSlower},
        {"ADWSKM", scene::kSlower}, {"RA", scene::kResetCamera}, {"ADWSKMR", scene::kResetCamera},
    };
    for (const DirectionCase& c : cases) {
        SteeringKeys held;
        for (const char* k = c.keys; *k; ++k) {
            switch (*k) {
                case 'A': held.a = true; break;
                case 'D': held.d = true; break;
                case 'W': held.w = true; break;
                case 'S': held.s = true; break;
                case 'K': held.k = true; break;
                case 'M': held.m = true; break;
                case 'R': held.r = true; break;
            }
        }
        EXPECT_EQ(steeringDirection(held), c.expected) << "keys " << c.keys;
    }
}

}  // namespace
}  // namespace quorvel::app
