/*
 * Computes steering, turn angles and model matrices from plain values and keeps no state of its
 * own: steer() changes the SteeringState it is given, and the other rules return their result.
 * Steering and spin steps scale with dt, except spinLevel, which moves by one per call.
 */
#include "physics/ActorRules.h"

namespace quorvel::physics {

namespace {

constexpr float kDeepestDive = 300;
constexpr float kRelaxedDive = 10;
// Steering speeds, physics units per second.
constexpr double kDiveSpeed = 150;
constexpr double kRelaxSpeed = 100;

void move(float& value, double change) { value = static_cast<float>(value + change); }

}  // namespace

void steer(SteeringState& s, int code, double dt) {
    switch (code) {
        case 1:
            if (s.lateralOffset > kLeftLimit) move(s.lateralOffset, -kSideSpeed * dt);
            break;
        case 2:
            if (s.lateralOffset < kRightLimit) move(s.lateralOffset, kSideSpeed * dt);
            break;
        case 3:
            if (s.verticalOffset < kTopLimit) move(s.verticalOffset, kSideSpeed * dt);
            break;
        case 4:
            if (s.verticalOffset > kBottomLimit) move(s.verticalOffset, -kSideSpeed * dt);
            break;
        case 5:
            // Tested with != rather than <, so spinLevel must start within its limits; from above
            // the maximum it would keep climbing.
            if (s.spinLevel != kMaxSpinLevel) ++s.spinLevel;
            if (s.diveDepth < kDeepestDive) move(s.diveDepth, kDiveSpeed * dt);
            break;
        case 6:
            if (s.spinLevel != kMinSpinLevel) --s.spinLevel;
            if (s.diveDepth >= 0) move(s.diveDepth, -kDiveSpeed * dt);
            break;
        default:
            // Relaxing stops at the first value below 10, not at 0: with dt 0.02 a step is 2, so
            // 11 becomes 9 and stays there.
            if (s.diveDepth >= kRelaxedDive) move(s.diveDepth, -kRelaxSpeed * dt);
            break;
    }
}

float turnStep(int spinLevel, float fallSpeed, double dt) {
    const float degreesPerSecond = static_cast<float>(spinLevel) + fallSpeed;
    return static_cast<float>(degreesPerSecond * dt);
}

float advanceTurn(float angleDegrees, float stepDegrees) {
    // With a step of 5, 358 becomes 363, and the next call returns 5.
    return angleDegrees <= 360 ? angleDegrees + stepDegrees : stepDegrees;
}

Mat4 astronautModelMatrix(const Vec3& o, float turnAngleDegrees) {
    const float s = kAstronautRenderScale;
    Mat4 m = scale(Mat4(1), Vec3(s, s, s));
    // Translating after scaling puts the origin through the scale as well, so a body at x = 100 is
    // drawn at x = 0.2.
    m = translate(m, o);
    m = rotate(m, kAstronautTiltDegrees, Vec3(-1, 0, 0));
    return rotate(m, turnAngleDegrees, Vec3(0, 1, 0));
}

float asteroidSpinStep(double dt) { return static_cast<float>(dt) * kAsteroidSpinDegreesPerSecond; }

Mat4 asteroidModelMatrix(const Vec3& o, float spinAngleDegrees) {
    const float s = kAsteroidRenderScale;
    const Mat4 m = translate(scale(Mat4(1), Vec3(s, s, s)), o);
    return rotate(m, spinAngleDegrees, Vec3(0, 0, 1));
}

Mat4 satelliteModelMatrix(const Vec3& o) {
    const float s = kSatelliteRenderScale;
    Mat4 m = translate(scale(Mat4(1), Vec3(s, s, s)), o);
    m = rotate(m, 90, Vec3(0, 1, 0));
    return rotate(m, 45, Vec3(-1, 0, 0));
}

}  // namespace quorvel::physics
