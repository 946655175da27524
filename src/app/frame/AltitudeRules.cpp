/*
 * Turns the Earth's progress into an altitude and lets it pick the gauge image and set the band,
 * win and game-over flags in the shared game state. The blink keeps its clock in the caller's
 * variable.
 */
#include "app/frame/AltitudeRules.h"

#include "app/input/Controls.h"
#include "app/world/SoundBank.h"
#include "app/state/GameState.h"

namespace quorvel::app {

float altitudeForProgress(float startAltitudeFeet, float earthProgress) {
    return startAltitudeFeet - earthProgress * kFeetPerProgress;
}

GaugeImage applyAltitudeRules(GameState& s, Controls& controls) {
    // Worked out anew from the start altitude on each call, so no rounding error builds up from
    // frame to frame.
    s.altitudeFeet = altitudeForProgress(s.startAltitudeFeet, s.earthProgress);

    if (s.homeScreen && controls.tapped(kKeyEnter)) {
        s.homeScreen = false;
        SoundBank* bank = s.soundBank;
        playSound(bank, bank ? bank->deepSpaceStream : nullptr);
    }

    if (s.altitudeFeet > kLandingBandTopFeet) return GaugeImage::Green;
    if (s.altitudeFeet >= kGroundFeet) {
        s.inLandingBand = true;
        if (controls.tapped(kKeyEnter)) s.won = true;
        return GaugeImage::Red;
    }
    // A progress of 267 from 128100 ft gives 1275 ft, which is stored as 1500.
    s.altitudeFeet = kGroundFeet;
    s.gameOver = true;
    s.inLandingBand = false;
    return GaugeImage::Red;
}

bool blinkVisible(double& blinkTime, double dt) {
    if (blinkTime <= 0.5) {
        blinkTime += dt;
        return true;
    }
    if (blinkTime < 1.0)
        blinkTime += dt;
    else
        blinkTime = 0;
    return false;
}

}  // namespace quorvel::app
