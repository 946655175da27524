// The actors' rules without GL or Bullet: how the steering keys move the
// astronaut and change its spin, how its model turns, how asteroids spin,
// and where each actor is drawn from its body's position.
#include <gtest/gtest.h>

#include "physics/ActorRules.h"
#include "scene/Direction.h"

namespace quorvel::physics {
namespace {

using namespace quorvel::scene;  // the direction codes

// Compares column c of m with the expected vector one component at a time, so a failure names the
// model, the column and the component that is off. Columns 0 to 2 are the drawn axes with w 0;
// column 3 is the position with w 1.
void expectColumn(const Mat4& m, int c, Vec4 expected, float tolerance, const char* what) {
    const Vec4 actual = m.column(c);
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " column " << c;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " column " << c;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " column " << c;
    EXPECT_NEAR(actual.w, expected.w, tolerance) << what << " column " << c;
}

// Holds one code for a number of passes and returns what became of the state.
SteeringState hold(SteeringState s, int code, double dt, int passes) {
    // The state carries over from pass to pass with the same key and dt, as if the key were held
    // down. s is the function's own copy, so the caller's start state stays as it was.
    for (int i = 0; i < passes; ++i) steer(s, code, dt);
    return s;
}

// The offset is compared with its limit before the step is added. At 3 units a pass, -165 still
// allows a step, so pass 56 lands on -168 and later passes are refused. At 1 unit a pass the same
// test stops at -166, because -165 may still move and -166 may not.
TEST(Steering, LimitsAreTestedBeforeTheChangeSoAPassCanOvershootOnce) {
    struct Case {
        const char* what;
        SteeringState start;
        int code;
        double dt;
        int passes;
        // A pointer to member lets each row choose the one field it checks, so offsets and dive
        // depth share a table.
        float SteeringState::*field;
        float expected;
    };
    // A start of {} takes SteeringState's defaults. The rows fix the rates: 100 units a second for
    // the offsets and for relaxing the dive, 150 for K and M. Hence 0.01 s of K adds 1.5, and 299
    // becomes 300.5 before the limit stops it.
    const Case cases[] = {
        {"A at 3 units a pass reaches -165", {}, kSteerLeft, 0.03, 55, &SteeringState::lateralOffset, -165},
        {"A one pass later overshoots to -168", {}, kSteerLeft, 0.03, 56, &SteeringState::lateralOffset, -168},
        {"A stays at -168", {}, kSteerLeft, 0.03, 200, &SteeringState::lateralOffset, -168},
        {"A at 1 unit a pass stops at exactly -166", {}, kSteerLeft, 0.01, 500, &SteeringState::lateralOffset, -166},
        {"D stops at 166", {}, kSteerRight, 0.01, 500, &SteeringState::lateralOffset, 166},
        {"W stops at 186", {}, kSteerUp, 0.01, 500, &SteeringState::verticalOffset, 186},
        {"S stops at -126", {}, kSteerDown, 0.01, 500, &SteeringState::verticalOffset, -126},
        {"D from the left edge comes back", {-168, 0, 0, 10}, kSteerRight, 0.01, 1, &SteeringState::lateralOffset, -167},
        {"no key relaxes the dive by 1 from 10.5", {0, 0, 10.5f, 10}, kNoSteering, 0.01, 1, &SteeringState::diveDepth, 9.5f},
        {"no key leaves 9.5 alone", {0, 0, 10.5f, 10}, kNoSteering, 0.01, 20, &SteeringState::diveDepth, 9.5f},
        {"R relaxes like no key", {0, 0, 20, 10}, kResetCamera, 0.01, 1, &SteeringState::diveDepth, 19},
        {"M from 0 goes below it once", {}, kSlower, 0.01, 1, &SteeringState::diveDepth, -1.5f},
        {"M stays at -1.5", {}, kSlower, 0.01, 5, &SteeringState::diveDepth, -1.5f},
        {"K dives 1.5 a pass", {}, kFaster, 0.01, 4, &SteeringState::diveDepth, 6},
        {"K stops past 300", {0, 0, 299, 10}, kFaster, 0.01, 5, &SteeringState::diveDepth, 300.5f},
        {"A leaves the dive alone", {0, 0, 50, 10}, kSteerLeft, 0.01, 5, &SteeringState::diveDepth, 50},
        {"W leaves the side alone", {7, 0, 0, 10}, kSteerUp, 0.01, 5, &SteeringState::lateralOffset, 7},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(hold(c.start, c.code, c.dt, c.passes).*c.field, c.expected) << c.what;
}

// The level is counted in passes, so dt plays no part: three passes of K take 10 to 13 however
// long they last. Steps of one land exactly on 10 and 500, so unlike the offsets the level cannot
// overshoot.
TEST(Steering, SpinLevelMovesOnePerPassBetweenTenAndFiveHundred) {
    struct Case {
        const char* what;
        int startLevel;
        int code;
        int passes;
        int expectedLevel;
    };
    const Case cases[] = {
        {"K raises one per pass, not per second", 10, kFaster, 3, 13},
        {"K stops at 500", 498, kFaster, 5, 500},
        {"M lowers one per pass", 20, kSlower, 3, 17},
        {"M stops at 10", 12, kSlower, 5, 10},
        {"steering keys leave it", 42, kSteerLeft, 3, 42},
        {"no key leaves it", 42, kNoSteering, 3, 42},
    };
    for (const Case& c : cases) {
        SteeringState s;
        s.spinLevel = c.startLevel;
        EXPECT_EQ(hold(s, c.code, 0.01, c.passes).spinLevel, c.expectedLevel) << c.what;
    }
    // At 500 the level stays but the dive still deepens while below 300.
    SteeringState s;
    // Level and dive have separate limits. One pass of 0.1 s at 150 a second deepens the dive from
    // 0 to 15 although the level can no longer rise.
    s.spinLevel = 500;
    steer(s, kFaster, 0.1);
    EXPECT_EQ(s.spinLevel, 500);
    EXPECT_FLOAT_EQ(s.diveDepth, 15);
}

// The step is (spin level + fall speed) * dt in degrees: (10 + 1) * 0.1 = 1.1 and (500 + 300) *
// 0.5 = 400. A step may therefore exceed a full circle, and a pass of no length turns nothing.
TEST(Turning, StepIsSpinLevelPlusFallSpeedDegreesPerSecond) {
    EXPECT_FLOAT_EQ(turnStep(10, 1, 0.1), 1.1f);
    EXPECT_NEAR(toRadians(turnStep(10, 1, 0.1)), 0.0191986, 1e-6);
    EXPECT_FLOAT_EQ(turnStep(500, 300, 0.5), 400);
    EXPECT_FLOAT_EQ(turnStep(10, 1, 0), 0);
}

// An angle above 360 is dropped whole before the step is added; the excess is not carried over. So
// 360.5 with a step of 2 gives 2, while exactly 360 still grows to 362.
TEST(Turning, AFullCircleStartsAgainFromTheStepAlone) {
    struct Case {
        float angle, step, expected;
    };
    const Case cases[] = {
        {0, 1.1f, 1.1f},
        {359.5f, 2, 361.5f},  // still at most 360 before the step: grows past it once
        {360, 2, 362},
        {360.5f, 2, 2},       // not 362.5 and not 2.5
        {361.5f, 1, 1},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(advanceTurn(c.angle, c.step), c.expected) << c.angle << " + " << c.step;
}

// The asteroid uses the same wrapping rule as the astronaut, with a fixed rate in place of spin
// level and fall speed.
TEST(AsteroidSpin, TenDegreesPerSecond) {
    EXPECT_FLOAT_EQ(asteroidSpinStep(0.1), 1);
    EXPECT_FLOAT_EQ(toRadians(asteroidSpinStep(0.1)), 0.017453292f);
    EXPECT_FLOAT_EQ(advanceTurn(0, asteroidSpinStep(0.1)), 1);
    EXPECT_FLOAT_EQ(advanceTurn(360.5f, asteroidSpinStep(0.1)), 1);
}

TEST(ActorMatrices, EachActorIsDrawnAtItsRenderScaleOfTheBodyOrigin) {
    struct Case {
        const char* what;
        Mat4 m;
        Vec4 position;
    };
    const Case cases[] = {
        {"astronaut", astronautModelMatrix(Vec3(-166, 186, -300), 123), {-0.332f, 0.372f, -0.6f, 1}},
        {"asteroid", asteroidModelMatrix(Vec3(0, 0, 1000), 45), {0, 0, 0.8f, 1}},
        {"satellite", satelliteModelMatrix(Vec3(0, 0, -1700)), {0, 0, -136, 1}},
    };
    for (const Case& c : cases) expectColumn(c.m, 3, c.position, 1e-4f, c.what);
}

TEST(ActorMatrices, OrientationsAreTheDrawnOnesWhateverTheBodyDoes) {
    // Render scales of the astronaut, asteroid and satellite. Each expected axis has its actor's
    // scale as its length.
    const float a = 0.002f, r = 0.0008f, s = 0.08f;
    // Cosine and sine of 65 degrees, then the sine of 45 degrees, which equals its cosine.
    const float c65 = 0.42261826f, s65 = 0.90630779f, h = 0.70710678f;
    // Tilted 65 degrees about -x: y goes to (0, cos, -sin), z to (0, sin, cos).
    const Mat4 upright = astronautModelMatrix(Vec3(), 0);
    expectColumn(upright, 0, {a, 0, 0, 0}, 1e-6f, "astronaut x");
    expectColumn(upright, 1, {0, a * c65, -a * s65, 0}, 1e-6f, "astronaut y");
    expectColumn(upright, 2, {0, a * s65, a * c65, 0}, 1e-6f, "astronaut z");
    // Turned 90 degrees about its own up axis: its x now points where z did.
    expectColumn(astronautModelMatrix(Vec3(), 90), 0, {0, -a * s65, -a * c65, 0}, 1e-6f, "astronaut turned");

    expectColumn(asteroidModelMatrix(Vec3(), 0), 0, {r, 0, 0, 0}, 1e-7f, "asteroid without spin");
    expectColumn(asteroidModelMatrix(Vec3(), 90), 0, {0, r, 0, 0}, 1e-7f, "asteroid spun 90");
    expectColumn(asteroidModelMatrix(Vec3(), 90), 2, {0, 0, r, 0}, 1e-7f, "asteroid spins about z");

    // 90 about y, then 45 about -x.
    const Mat4 satellite = satelliteModelMatrix(Vec3(5, 6, 7));
    // The 45 degree tilt acts first on the model's axes and leaves x alone, so x shows just the
    // turn about y and ends on -z. The tilt takes y to (0, h, -h), and the turn about y then moves
    // that to (-h, h, 0). Swapping the two turns would change these columns.
    expectColumn(satellite, 0, {0, 0, -s, 0}, 1e-6f, "satellite x");
    expectColumn(satellite, 1, {-s * h, s * h, 0, 0}, 1e-6f, "satellite y");
    expectColumn(satellite, 2, {s * h, s * h, 0, 0}, 1e-6f, "satellite z");
}

}  // namespace
}  // namespace quorvel::physics
