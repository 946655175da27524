// Held and tapped keys as the rules read them from the frame's controls, the
// player's bindings, the options screen's capture, and the one steering code
// a frame hands to every object.
#include <gtest/gtest.h>

#include "app/input/KeyBindings.h"
#include "app/input/KeyMap.h"
#include "support/HandedInput.h"

namespace quorvel::app {
namespace {

using testing::HandedInput;

// Feeds keys, pad states and pointer positions into Controls through a HandedInput and checks what
// the rules read back, then checks the binding table and the steering code without any controls. A
// key passes from the frame through the current bindings to a read by held or tapped, and a read
// of a tap uses it up, so the order of the reads in a test matters. The bindings set by bindKeys
// are shared beyond one HandedInput. A test that changes them therefore puts the defaults back
// before it ends, or later tests would read the wrong keys.
TEST(Controls, AHeldKeyReadsPressedAllFrameATapOnceByWhicheverRuleReadsItFirst) {
    HandedInput in;
    in.hold(kKeyK);
    in.tap(kKeyEnter);
    in.tap(kKeyA);
    // Three reads in a row show that reading a held key does not use it up.
    for (int read = 0; read < 3; ++read) EXPECT_TRUE(in.controls.held(kKeyK)) << read;
    EXPECT_FALSE(in.controls.tapped(kKeyK)) << "a key held at the poll is no tap";
    EXPECT_TRUE(in.controls.tapped(kKeyEnter));
    EXPECT_FALSE(in.controls.tapped(kKeyEnter)) << "the tap is used up";
    // This read has to come before the next one: it uses up the tap of A, so tapped finds nothing
    // left.
    EXPECT_TRUE(in.controls.held(kKeyA)) << "a tap reads pressed once when read as held";
    EXPECT_FALSE(in.controls.tapped(kKeyA));
    EXPECT_FALSE(in.controls.held(kKeyW));
}

TEST(Controls, ATapNoRuleReadWaitsForTheNextFrameAHeldKeyDoesNot) {
    HandedInput in;
    in.tap(kKeySpace);
    in.hold(kKeyK);
    // K is not held again for the new frame, so it counts as released, while the unread tap of
    // Space carries over.
    in.nextFrame();
    EXPECT_FALSE(in.controls.held(kKeyK)) << "a held key not in the next frame is up";
    EXPECT_TRUE(in.controls.tapped(kKeySpace)) << "the tap waited for its read";
    in.nextFrame();
    EXPECT_FALSE(in.controls.tapped(kKeySpace));
}

TEST(Controls, AnActionReadsThePlayersKeyAndItsOwnKeyNoLonger) {
    KeyBindings keys = defaultKeyBindings();
    // The index is the action's place in kKeyActions: 4 is the action whose default is K, 7 the
    // one whose default is Enter.
    keys[4] = 'J';  // faster
    keys[7] = 'L';  // confirm
    bindKeys(keys);
    HandedInput in;
    in.hold(kKeyK);
    // hold names the key on the keyboard, held names the action by its default key. With J bound
    // in its place, the same code gives two different answers.
    EXPECT_FALSE(in.controls.held(kKeyK)) << "K itself does nothing now";
    in.hold('J');
    EXPECT_TRUE(in.controls.held(kKeyK)) << "J does what K did";
    in.tap('L');
    EXPECT_TRUE(in.controls.tapped(kKeyEnter));
    bindKeys(defaultKeyBindings());
    // K is still down from the start of the test and counts again without a new press, so bindings
    // apply when a key is read and not when it goes down.
    EXPECT_TRUE(in.controls.held(kKeyK));
}

TEST(Controls, WhileTheOptionsScreenHasTheKeyboardTheRulesReadNothing) {
    HandedInput in;
    in.hold(kKeyEsc);
    in.tap(kKeyEnter);
    in.controls.captureKeys(true);
    EXPECT_FALSE(in.controls.held(kKeyEsc)) << "Esc on the options screen does not quit";
    // The refused read must not use up the tap, since keyTapped still has to find it below.
    EXPECT_FALSE(in.controls.tapped(kKeyEnter));
    EXPECT_TRUE(in.controls.keyHeld(kKeyEsc)) << "the screen itself still reads the keys";
    EXPECT_TRUE(in.controls.keyTapped(kKeyEnter));
    in.controls.captureKeys(false);
    EXPECT_TRUE(in.controls.held(kKeyEsc));
}

TEST(Controls, DroppingTapsForgetsTheKeyboardsAndThePadsButNotWhatIsHeld) {
    HandedInput in;
    platform::GamepadState pad;
    pad.connected = true;
    // The pad is told states and not events, so a tap takes three calls: up, down, up.
    in.pad.observe(pad);
    pad.buttons[platform::GamepadState::South] = true;
    in.pad.observe(pad);
    pad.buttons[platform::GamepadState::South] = false;
    in.pad.observe(pad);  // a press and release: Enter tapped on the pad
    in.tap(kKeyP);
    in.hold(kKeyW);
    // Nothing may read the taps before this call, as a read would use them up and the checks below
    // would pass without it.
    in.controls.dropTaps();
    EXPECT_FALSE(in.controls.tapped(kKeyEnter));
    EXPECT_FALSE(in.controls.tapped(kKeyP));
    EXPECT_TRUE(in.controls.held(kKeyW));
}

TEST(Controls, APointerMovedByARuleIsWhereTheNextRuleFindsItAndWhatTheDeviceIsAsked) {
    HandedInput in;
    in.frame.mouseX = 7, in.frame.mouseY = 9, in.frame.wheel = 3;
    // A position that only came in with the frame asks nothing of the device; a request appears
    // once a rule moves something.
    EXPECT_FALSE(in.controls.pointerRequest().cursor);
    EXPECT_FALSE(in.controls.pointerRequest().wheel);
    in.controls.moveCursor(320, 240);
    in.controls.setWheel(0);
    EXPECT_EQ(in.controls.mouseX(), 320);
    EXPECT_EQ(in.controls.mouseY(), 240);
    EXPECT_EQ(in.controls.wheel(), 0);
    // An assertion that stops the test, because the next line dereferences the cursor.
    ASSERT_TRUE(in.controls.pointerRequest().cursor);
    EXPECT_EQ(*in.controls.pointerRequest().cursor, std::make_pair(320, 240));
    EXPECT_EQ(in.controls.pointerRequest().wheel, 0);
}

TEST(KeyBindings, AJumpIsKeptByActionSoItReplaysWithTheStandardKeys) {
    KeyBindings keys = defaultKeyBindings();
    keys[4] = 'J';  // faster, K by default
    bindKeys(keys);
    struct Case {
        int pressed;
        // Empty when the pressed key does nothing under the current bindings.
        std::optional<int> kept;
    };
    // J is kept as K, the default key of its action, and K is dropped because no action uses it
    // now. A keeps its own binding. Esc and Q belong to no action in the table and pass through
    // unchanged.
    for (const Case c : {Case{'J', kKeyK}, Case{kKeyK, std::nullopt}, Case{kKeyA, kKeyA}, Case{kKeyEsc, kKeyEsc},
                         Case{'Q', 'Q'}}) {
        EXPECT_EQ(actionKeyFor(c.pressed), c.kept) << c.pressed;
    }
    bindKeys(defaultKeyBindings());
    EXPECT_EQ(actionKeyFor(kKeyK), kKeyK);
}

TEST(KeyBindings, EveryActionsDefaultIsTheKeyMapsOwnKey) {
    const int keyMap[] = {kKeyA, kKeyD, kKeyW, kKeyS, kKeyK, kKeyM, kKeySpace, kKeyEnter, kKeyP, kKeyR,
                          kKeyO, kKeyF7, kKeyF2, kKeyF3, kKeyF4, kKeyF5, kKeyF8, kKeyF9, kKeyF11,
                          kKeyG, kKeyB, kKeyH};
    // Checked first because the loop indexes keyMap up to kKeyActionCount and would run past its
    // end if the table had grown.
    ASSERT_EQ(std::size(keyMap), kKeyActionCount);
    for (std::size_t i = 0; i < kKeyActionCount; ++i) EXPECT_EQ(kKeyActions[i].defaultKey, keyMap[i]) << kKeyActions[i].name;
}

struct DirectionCase {
    // One letter for each held key; the order of the letters carries no meaning.
    const char* keys;
    scene::Direction expected;
};

// The order is fixed by the keys and not by when they went down. "RA" gives the camera reset
// although A is written last, because R stands after A in ADWSKMR.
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
        // Fresh for each case, so no key stays down from the one before.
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
