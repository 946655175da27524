/*
 * Plays the game through the ordinary frame input. Each beginFrame settles the frame time, copies
 * the global game state into a view, asks decideKeys for keys and writes them into the frame. The
 * lane is chosen from the obstacles' shadows on the first call and kept from then on.
 */
#include "app/demo/AutopilotInput.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "app/state/GameState.h"
#include "scene/Astronaut.h"
#include "platform/LiveInput.h"
#include "app/demo/LiveEscape.h"

namespace quorvel::app {

AutopilotView autopilotView(const GameState& g) {
    AutopilotView v;
    v.homeScreen = g.homeScreen;
    v.won = g.won;
    v.gameOver = g.gameOver;
    v.inFlatSpin = g.inFlatSpin;
    v.inLandingBand = g.inLandingBand;
    v.fallSpeed = g.fallSpeed;
    v.altitudeFeet = g.altitudeFeet;
    v.x = scene::Astronaut::lateralOffset;
    v.y = scene::Astronaut::verticalOffset;
    return v;
}

// Boxes are taken in world space at the bodies' present places; objects without a body or shape
// cast no shadow.
std::vector<ShadowBox> obstacleShadows(const GameState& g) {
    std::vector<ShadowBox> shadows;
    for (scene::SceneObject* object : g.worldObjectList) {
        btRigidBody* body = object ? object->rigidBody() : nullptr;
        if (!body || !body->getCollisionShape()) continue;
        btVector3 low, high;
        body->getCollisionShape()->getAabb(body->getWorldTransform(), low, high);
        shadows.push_back({low.x(), high.x(), low.y(), high.y()});
    }
    return shadows;
}

void astronautHalfSize(const GameState& g, float& halfX, float& halfY) {
    halfX = halfY = 0;
    btRigidBody* body = g.astronaut ? g.astronaut->rigidBody() : nullptr;
    const auto* box = body ? dynamic_cast<const btBoxShape*>(body->getCollisionShape()) : nullptr;
    if (!box) return;
    const btVector3 half = box->getHalfExtentsWithMargin();
    halfX = half.x();
    // The y-z diagonal covers the box however it tilts about the x axis: halves of 3 and 4 give 5.
    halfY = std::hypot(half.y(), half.z());
}

AutopilotInput::AutopilotInput(platform::Backend* display, std::optional<double> fixedFrameSeconds)
    : display_(display), fixedFrameSeconds_(fixedFrameSeconds) {}

bool AutopilotInput::beginFrame(platform::FrameInput& frame) {
    if (fixedFrameSeconds_) {
        frame.dt = *fixedFrameSeconds_;
    } else {
        // Both readings are whole microseconds and the difference is rounded again, which removes
        // the floating-point residue of the subtraction.
        const double now = display_ ? platform::wholeMicroseconds(display_->time()) : 0;
        frame.dt = platform::wholeMicroseconds(now - previousClock_);
        previousClock_ = now;
    }
    const GameState& g = gameState;
    // The obstacles must already be in the world by the first call, since the lane is not chosen
    // again.
    if (!laneChosen_) {
        float halfX = 0, halfY = 0;
        astronautHalfSize(g, halfX, halfY);
        laneChosen_ = chooseLane(obstacleShadows(g), halfX, halfY);
        lane_ = *laneChosen_;
    }
    AutopilotView view = autopilotView(g);
    view.lane = lane_;
    view.dt = frame.dt;
    const AutopilotKeys keys = decideKeys(view, memory_);
    for (Key key : keys.hold) frame.keys[key] = platform::KeyState::Held;
    for (Key key : keys.tap) frame.keys[key] = platform::KeyState::Tapped;

    int width = g.windowWidth, height = g.windowHeight;
    if (display_) display_->windowSize(width, height);
    frame.mouseX = width / 2;
    frame.mouseY = height / 2;
    addLiveEscape(display_, frame);
    return true;
}

}  // namespace quorvel::app
