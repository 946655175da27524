/*
 * Answers key questions from the keyboard and the gamepad together, and reduces the steering keys
 * to one direction. The rules' questions pass through capture and bindings first; isKeyHeld and
 * wasKeyTapped skip both and the pad.
 */
#include "app/frame/KeyMap.h"

#include "app/frame/GamepadKeys.h"
#include "app/frame/KeyBindings.h"
#include "platform/Platform.h"

namespace quorvel::app {

// The gamepad stands beside the keyboard: either one holding or tapping a
// key counts (GamepadKeys.h has the pad's side).
bool isHeld(Key key) {
    if (keysCaptured()) return false;
    return platform::getKey(boundKey(key)) || gamepadKeys().holds(key);
}

bool wasTapped(Key key) {
    if (keysCaptured()) return false;
    // The pad is asked only when the keyboard had no tap, so its own tap stays pending for a later
    // call.
    if (platform::getKey(boundKey(key)) && !platform::getKey(boundKey(key))) return true;
    return gamepadKeys().takeTap(key);
}

bool isKeyHeld(int legacyKey) { return platform::getKey(legacyKey); }

bool wasKeyTapped(int legacyKey) { return platform::getKey(legacyKey) && !platform::getKey(legacyKey); }

scene::Direction steeringDirection(const SteeringKeys& held) {
    // Later tests overwrite earlier ones: A with K gives kFaster.
    scene::Direction direction = scene::kNoSteering;
    if (held.a) direction = scene::kSteerLeft;
    if (held.d) direction = scene::kSteerRight;
    if (held.w) direction = scene::kSteerUp;
    if (held.s) direction = scene::kSteerDown;
    if (held.k) direction = scene::kFaster;
    if (held.m) direction = scene::kSlower;
    if (held.r) direction = scene::kResetCamera;
    return direction;
}

}  // namespace quorvel::app
