/*
 * Decides whether play is halted, turns held keys into a steering code and a fall speed, and runs
 * the flat spin on that speed. The spin's flag, clock and tap count live in the game state between
 * calls.
 */
#include "app/frame/FrameRules.h"

#include "app/input/Controls.h"
#include "app/state/GameState.h"

namespace quorvel::app {

bool playHalted(const GameState& state) {
    return state.homeScreen || state.won || state.gameOver || state.options.paused;
}

scene::Direction readSteering(GameState& state, Controls& controls) {
    if (playHalted(state)) return scene::kNoSteering;
    SteeringKeys held;
    held.a = controls.held(kKeyA);
    held.d = controls.held(kKeyD);
    held.w = controls.held(kKeyW);
    held.s = controls.held(kKeyS);
    held.k = controls.held(kKeyK);
    // K is applied before M, so holding both at 250 goes to 251 and back to 250.
    if (held.k && state.fallSpeed < kTopFallSpeed) state.fallSpeed += kFallSpeedStep;
    held.m = controls.held(kKeyM);
    if (held.m && state.fallSpeed > kSlowestFallSpeed) state.fallSpeed -= kFallSpeedStep;
    return steeringDirection(held);
}

bool applyFlatSpinRules(GameState& state, double dt, Controls& controls) {
    const float speed = state.fallSpeed;
    const bool inBand = speed >= kFlatSpinFallSpeed && speed < kTopFallSpeed;
    // Exact comparison works while the speed moves in whole steps, which a float holds exactly.
    const bool atTop = speed == kTopFallSpeed;
    if (inBand) {
        state.flatSpinTime += dt;
        state.inFlatSpin = true;
    } else if (atTop) {
        state.gameOver = true;  // the spin's flag and clock keep their values
    } else {
        state.inFlatSpin = false;
        state.flatSpinTime = 0;
    }
    if (inBand || atTop) {
        if (state.flatSpinTime > kFlatSpinLimitSeconds) state.gameOver = true;
        if (state.inFlatSpin && controls.tapped(kKeySpace)) state.recoveryTaps += 1;
    }
    // The spin clock is not cleared here; the next call, at speed 10, takes the below-band branch
    // and zeroes it.
    if (state.recoveryTaps > kRecoveryTaps) {
        state.fallSpeed = kRecoveredFallSpeed;
        state.inFlatSpin = false;
        state.recoveryTaps = 0;
        return true;
    }
    return false;
}

}  // namespace quorvel::app
