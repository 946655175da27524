// The rules that move the game's physical actors, as plain functions: how the
// steering keys move the astronaut and change its spin, how fast its model
// turns, how the asteroids spin, and where each actor is drawn from its
// body's position. The actor classes only feed these their body's origin and
// write the results back, so every rule here runs without GL or Bullet and
// is tested with a fixed dt.
//
// Units: positions and limits are physics units, dt is seconds, angles are
// degrees unless a name says radians. Render scales turn physics units into
// scene units (the astronaut is drawn at 0.002 of its body's origin).
#pragma once

#include "render/Math.h"

namespace quorvel::physics {

// --- Astronaut -------------------------------------------------------------

// Where the astronaut is steered to and how hard it spins. The first three
// are the whole game's (one astronaut); spinLevel is the astronaut's own.
struct SteeringState {
    float lateralOffset = 0;   // physics x, codes 1 (A) and 2 (D)
    float verticalOffset = 0;  // physics y, codes 3 (W) and 4 (S)
    float diveDepth = 0;       // physics z is -diveDepth; codes 5 and 6, relaxes otherwise
    int spinLevel = 10;        // 10..500, one step per pass with K (5) and M (6)
};

// Steering limits, physics units, and the sideways speed (units per second).
constexpr float kLeftLimit = -166, kRightLimit = 166;
constexpr float kTopLimit = 186, kBottomLimit = -126;
constexpr double kSideSpeed = 100;

constexpr int kMinSpinLevel = 10;
constexpr int kMaxSpinLevel = 500;

// One pass of steering for the frame's direction code. Every limit is tested
// before the change, so a value may pass it by at most one pass's change.
// Changes are computed in double from the stored float and stored as float.
void steer(SteeringState& state, int code, double dt);

// The astronaut's turn this pass, degrees: (spinLevel + fallSpeed) per second.
float turnStep(int spinLevel, float fallSpeed, double dt);

// Degrees to radians with the game's float constant (angular velocities).
inline float toRadians(float degrees) { return degrees * kDegreesToRadians; }

// A turn that keeps growing up to a full circle and then starts again from
// the step alone (not from angle - 360): at or below 360 the step is added,
// above it the angle becomes the step.
float advanceTurn(float angleDegrees, float stepDegrees);

// Render scale of the astronaut (scene units per physics unit).
constexpr float kAstronautRenderScale = 0.002f;
// The astronaut's model is tilted this far about -x (degrees).
constexpr float kAstronautTiltDegrees = 65;

// The drawn astronaut: at 0.002 of its body's origin, tilted 65 degrees
// about -x, then turned about its own up axis.
Mat4 astronautModelMatrix(const Vec3& bodyOrigin, float turnAngleDegrees);

// --- Asteroids and satellites ----------------------------------------------

// Render scales (scene units per physics unit).
constexpr float kAsteroidRenderScale = 0.0008f;
constexpr float kSatelliteRenderScale = 0.08f;
// Speeds along +z, physics units per second.
constexpr float kAsteroidSpeed = 4000;
constexpr float kSatelliteSpeed = 300;
// Box half extents per unit of model extent.
constexpr float kAsteroidBoxFactor = 0.2f;
constexpr float kSatelliteBoxFactor = 0.00008f;
// Satellites start tilted 45 degrees about x (radians).
constexpr float kSatelliteStartRadians = 0.7854f;
// Asteroids spin this fast about their own z (degrees per second).
constexpr float kAsteroidSpinDegreesPerSecond = 10;

// This pass's asteroid spin in degrees, computed in float.
float asteroidSpinStep(double dt);

// The drawn asteroid: at 0.0008 of its body's origin, turned about z.
Mat4 asteroidModelMatrix(const Vec3& bodyOrigin, float spinAngleDegrees);
// The drawn satellite: at 0.08 of its body's origin, in its one fixed
// orientation (90 degrees about y, then 45 about -x).
Mat4 satelliteModelMatrix(const Vec3& bodyOrigin);

}  // namespace quorvel::physics
