// The gamepad in the frame's record, the way the game hears it: the
// controls' held and tapped keys, the steering and fall-speed rules that
// read them, and the right stick moving the pointer the camera turns with.
#include <gtest/gtest.h>

#include "app/frame/FrameRules.h"
#include "app/state/GameState.h"
#include "support/HandedInput.h"

namespace quorvel::app {
namespace {

using Pad = platform::GamepadState;

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        pad.connected = true;
        frame();  // plugged in with nothing held
    }

    // One frame: the pad as the frame's record has it, taken by the game.
    void frame(double dt = 1.0 / 60) { take(pad, dt); }
    void take(const Pad& state, double dt = 1.0 / 60) {
        in.frame.gamepad = state;
        in.controls.takeGamepadFrame(dt);
    }
    bool isHeld(Key key) { return in.controls.held(key); }
    bool wasTapped(Key key) { return in.controls.tapped(key); }
    void press(Pad::Button b) {
        pad.buttons[b] = true;
        frame();
    }
    void release(Pad::Button b) {
        pad.buttons[b] = false;
        frame();
    }

    testing::HandedInput in;
    Pad pad;
};

TEST(GamepadDeadZone, AxesInsideAQuarterReadZeroAndTheRestIsStretched) {
    const struct {
        float axis, reading;
    } cases[] = {{0, 0}, {0.25f, 0}, {-0.25f, 0}, {0.2501f, 0.0001f}, {0.625f, 0.5f}, {-0.625f, -0.5f}, {1, 1}, {-1, -1}};
    for (const auto& c : cases) EXPECT_NEAR(pastDeadZone(c.axis), c.reading, 1e-3) << c.axis;
    // Triggers rest at -1: a quarter of their travel is -0.5.
    EXPECT_FALSE(triggerHeld(-1));
    EXPECT_FALSE(triggerHeld(-0.5f));
    EXPECT_TRUE(triggerHeld(-0.49f));
    EXPECT_TRUE(triggerHeld(1));
}

TEST_F(GamepadTest, TheLeftStickSteersLikeWasdPastTheDeadZoneOnEachAxis) {
    const struct {
        float x, y;
        bool a, d, w, s;
    } cases[] = {
        {0, 0, false, false, false, false},   {0.2f, -0.24f, false, false, false, false},
        {-0.9f, 0, true, false, false, false}, {0.9f, 0, false, true, false, false},
        {0, -0.9f, false, false, true, false}, {0, 0.9f, false, false, false, true},
        {0.5f, 0.2f, false, true, false, false},  // y inside its own dead zone
        {-0.6f, -0.6f, true, false, true, false},
    };
    for (const auto& c : cases) {
        pad.axes[Pad::LeftX] = c.x, pad.axes[Pad::LeftY] = c.y;
        frame();
        EXPECT_EQ(isHeld(kKeyA), c.a) << c.x << "," << c.y;
        EXPECT_EQ(isHeld(kKeyD), c.d) << c.x << "," << c.y;
        EXPECT_EQ(isHeld(kKeyW), c.w) << c.x << "," << c.y;
        EXPECT_EQ(isHeld(kKeyS), c.s) << c.x << "," << c.y;
    }
}

TEST_F(GamepadTest, TriggersAreKAndMCountingEveryFrameTheyAreHeld) {
    GameState s;
    s.homeScreen = false;
    s.fallSpeed = 100;
    pad.axes[Pad::RightTrigger] = 1;
    for (int i = 0; i < 5; ++i) {
        frame();
        EXPECT_EQ(readSteering(s, in.controls), scene::kFaster);
    }
    EXPECT_EQ(s.fallSpeed, 105);
    pad.axes[Pad::RightTrigger] = -1;
    pad.axes[Pad::LeftTrigger] = 0.5f;
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_EQ(readSteering(s, in.controls), scene::kSlower);
    }
    EXPECT_EQ(s.fallSpeed, 102);
}

TEST_F(GamepadTest, ButtonsAreTapsOfEnterSpacePTheOptionsBestJumpsAndHelpKeysAndTheArrows) {
    const struct {
        Pad::Button button;
        Key key;
    } cases[] = {{Pad::South, kKeyEnter}, {Pad::East, kKeySpace}, {Pad::Start, kKeyP}, {Pad::North, kKeyO},
                 {Pad::West, kKeyB},      {Pad::Back, kKeyH},      {Pad::DpadUp, kKeyUp},
                 {Pad::DpadDown, kKeyDown}, {Pad::DpadLeft, kKeyLeft}, {Pad::DpadRight, kKeyRight}};
    for (const auto& c : cases) {
        press(c.button);
        frame();
        EXPECT_FALSE(wasTapped(c.key)) << "held down is not yet a tap";
        release(c.button);
        frame();
        frame();
        EXPECT_TRUE(wasTapped(c.key)) << "counted when next asked, like a sticky key";
        EXPECT_FALSE(wasTapped(c.key)) << "and only once";
        EXPECT_FALSE(isHeld(c.key));
    }
    press(Pad::LeftBumper);
    release(Pad::LeftBumper);
    for (Key key : {kKeyEnter, kKeySpace, kKeyP, kKeyO, kKeyB, kKeyH, kKeyEsc})
        EXPECT_FALSE(wasTapped(key)) << "the left bumper means nothing";
}


TEST_F(GamepadTest, EscapeNeedsBackAndStartTogetherAndThatStartIsNoPause) {
    press(Pad::Back);
    EXPECT_FALSE(isHeld(kKeyEsc)) << "Back alone";
    release(Pad::Back);
    EXPECT_TRUE(wasTapped(kKeyH));
    press(Pad::Start);
    EXPECT_FALSE(isHeld(kKeyEsc)) << "Start alone";
    release(Pad::Start);
    EXPECT_TRUE(wasTapped(kKeyP));

    for (Pad::Button first : {Pad::Back, Pad::Start})
        for (Pad::Button firstUp : {Pad::Back, Pad::Start}) {
            press(first);
            press(first == Pad::Back ? Pad::Start : Pad::Back);
            EXPECT_TRUE(isHeld(kKeyEsc));
            release(firstUp);
            release(firstUp == Pad::Back ? Pad::Start : Pad::Back);
            EXPECT_FALSE(isHeld(kKeyEsc));
            EXPECT_FALSE(wasTapped(kKeyP)) << "the Start of a Back+Start chord does not pause";
            EXPECT_FALSE(wasTapped(kKeyH)) << "nor its Back open the help";
        }
}

TEST_F(GamepadTest, PluggingInOrOutChangesNothingElse) {
    // A pad that arrives with South already down gives no Enter on release.
    take(Pad{});
    pad.buttons[Pad::South] = true;
    frame();
    release(Pad::South);
    EXPECT_FALSE(wasTapped(kKeyEnter));

    // Pulled out while holding K and East: everything lets go, no tap.
    pad.axes[Pad::RightTrigger] = 1;
    press(Pad::East);
    EXPECT_TRUE(isHeld(kKeyK));
    take(Pad{});
    EXPECT_FALSE(isHeld(kKeyK));
    EXPECT_FALSE(wasTapped(kKeySpace));
}

TEST_F(GamepadTest, KeyboardAndPadWorkTogether) {
    in.hold(kKeyA);
    pad.axes[Pad::LeftX] = 0.9f;
    frame();
    EXPECT_TRUE(isHeld(kKeyA));
    EXPECT_TRUE(isHeld(kKeyD));
    press(Pad::South);
    release(Pad::South);  // the pad taps Enter while the keyboard holds A ...
    in.tap(kKeyEnter);    // ... and taps Enter too
    EXPECT_TRUE(wasTapped(kKeyEnter));
    EXPECT_TRUE(wasTapped(kKeyEnter)) << "both taps count, one per read";
    EXPECT_FALSE(wasTapped(kKeyEnter));
}

TEST_F(GamepadTest, TheRightStickMovesThePointerTheCameraTurnsWith) {
    in.controls.moveCursor(640, 360);
    pad.axes[Pad::RightX] = 1;
    frame(0.5);  // full deflection for half a second
    EXPECT_EQ(in.controls.mouseX(), 640 + static_cast<int>(kLookPixelsPerSecond * 0.5f));
    EXPECT_EQ(in.controls.mouseY(), 360);
    ASSERT_TRUE(in.controls.pointerRequest().cursor) << "and the device is asked to follow";
    EXPECT_EQ(in.controls.pointerRequest().cursor->first, in.controls.mouseX());

    // Stick up looks up: the pointer goes up (smaller y), as a mouse would.
    pad.axes[Pad::RightX] = 0;
    pad.axes[Pad::RightY] = -0.625f;  // half of the travel past the dead zone
    in.controls.moveCursor(640, 360);
    frame(0.1);
    EXPECT_EQ(in.controls.mouseX(), 640);
    EXPECT_EQ(in.controls.mouseY(), 360 - 24);

    // Inside the dead zone, and in many small frames, nothing is lost or added.
    pad.axes[Pad::RightY] = 0.2f;
    in.controls.moveCursor(640, 360);
    for (int i = 0; i < 100; ++i) frame(0.01);
    EXPECT_EQ(in.controls.mouseY(), 360);
    pad.axes[Pad::RightY] = 1;
    for (int i = 0; i < 100; ++i) frame(1.0 / 512);  // 0.9375 pixels a frame
    EXPECT_EQ(in.controls.mouseY(), 360 + 93);
}

}  // namespace
}  // namespace quorvel::app
