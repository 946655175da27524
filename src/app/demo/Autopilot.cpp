#include "app/demo/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/frame/AltitudeRules.h"
#include "physics/ActorRules.h"

namespace quorvel::app {

namespace {
constexpr float kGridStep = 2;  // physics units
// The Earth comes nearer by fall speed / 30 units of progress per second,
// 475 ft each.
constexpr double kFeetPerSecondPerFallSpeed = kFeetPerProgress / 30.0;
constexpr double kBandFeet = kLandingBandTopFeet - kGroundFeet;
constexpr float kSlowDownMargin = 5;  // fall speed above the cruise before M
constexpr double kFrameAverageWeight = 0.1;
}  // namespace

float cruiseFallSpeed(double frameSeconds) {
    if (frameSeconds <= 0) return kAutopilotCruiseFallSpeed;
    const double fastest = kBandFeet / (kAutopilotBandFrames * frameSeconds * kFeetPerSecondPerFallSpeed);
    return static_cast<float>(std::min<double>(kAutopilotCruiseFallSpeed, std::floor(fastest)));
}

double feetPerFrame(float fallSpeed, double frameSeconds) {
    return fallSpeed * kFeetPerSecondPerFallSpeed * frameSeconds;
}

float laneClearance(const std::vector<ShadowBox>& obstacles, float halfX, float halfY, float x, float y) {
    float nearest = std::numeric_limits<float>::max();
    for (const ShadowBox& b : obstacles) {
        // Distance outside the box grown by the astronaut, along the axis
        // that separates them most.
        const float dx = std::max(b.minX - halfX - x, x - (b.maxX + halfX));
        const float dy = std::max(b.minY - halfY - y, y - (b.maxY + halfY));
        nearest = std::min(nearest, std::max(dx, dy));
    }
    return nearest;
}

Lane chooseLane(const std::vector<ShadowBox>& obstacles, float halfX, float halfY) {
    Lane best;
    float bestClearance = laneClearance(obstacles, halfX, halfY, 0, 0);
    float bestDistance = 0;
    for (float x = physics::kLeftLimit; x <= physics::kRightLimit; x += kGridStep) {
        for (float y = physics::kBottomLimit; y <= physics::kTopLimit; y += kGridStep) {
            const float clearance = laneClearance(obstacles, halfX, halfY, x, y);
            const float distance = std::hypot(x, y);
            if (clearance > bestClearance || (clearance == bestClearance && distance < bestDistance)) {
                best = Lane{x, y};
                bestClearance = clearance;
                bestDistance = distance;
            }
        }
    }
    return best;
}

AutopilotKeys decideKeys(const AutopilotView& v, AutopilotMemory& memory) {
    AutopilotKeys keys;
    const double dt = memory.firstFrameSeen ? v.dt : 0;
    memory.firstFrameSeen = true;
    if (dt > 0)
        memory.typicalFrameSeconds = memory.typicalFrameSeconds > 0
                                         ? memory.typicalFrameSeconds + kFrameAverageWeight * (dt - memory.typicalFrameSeconds)
                                         : dt;
    if (v.won || v.gameOver) {
        memory.endedSeconds += dt;
        if (memory.endedSeconds >= kAutopilotLingerSeconds) keys.hold.push_back(kKeyEsc);
        return keys;
    }
    if (v.homeScreen) {
        memory.homeSeconds += dt;
        if (memory.homeSeconds >= kAutopilotHomeSeconds) keys.tap.push_back(kKeyEnter);
        return keys;
    }
    if (v.inFlatSpin) keys.tap.push_back(kKeySpace);
    // Enter inside the band; when frames are so long that the band may
    // pass in a few of them, already in the frame before (the tap waits
    // until the band's rule reads it).
    const double drop = feetPerFrame(v.fallSpeed, std::max(v.dt, memory.typicalFrameSeconds));
    const bool longFrames = drop > kBandFeet / 4;
    if (v.inLandingBand || (longFrames && v.altitudeFeet - 2 * drop <= kLandingBandTopFeet))
        keys.tap.push_back(kKeyEnter);

    // One steering key at a time (the last held key decides the direction,
    // so K would cancel a sideways move). Half a frame's move is close
    // enough: any closer and the astronaut would swing past the lane.
    const float closeEnough = static_cast<float>(physics::kSideSpeed * v.dt / 2) + 0.5f;
    if (v.x > v.lane.x + closeEnough && v.x > physics::kLeftLimit)
        keys.hold.push_back(kKeyA);
    else if (v.x < v.lane.x - closeEnough && v.x < physics::kRightLimit)
        keys.hold.push_back(kKeyD);
    else if (v.y > v.lane.y + closeEnough && v.y > physics::kBottomLimit)
        keys.hold.push_back(kKeyS);
    else if (v.y < v.lane.y - closeEnough && v.y < physics::kTopLimit)
        keys.hold.push_back(kKeyW);
    else if (v.fallSpeed < cruiseFallSpeed(memory.typicalFrameSeconds))
        keys.hold.push_back(kKeyK);
    else if (v.fallSpeed > cruiseFallSpeed(memory.typicalFrameSeconds) + kSlowDownMargin)
        keys.hold.push_back(kKeyM);
    return keys;
}

}  // namespace quorvel::app
