// The rules the altitude decides, evaluated after the frame's contacts and
// collision cue: leaving the home screen, the landing band with its win, and
// the crash below the band. Also the half-second blink of the landing and
// flat-spin prompts.
#pragma once

#include "app/draw/FramePicture.h"

namespace quorvel::app {

class Controls;
struct GameState;

constexpr float kStartAltitudeFeet = 128100;
constexpr float kFeetPerProgress = 475;       // feet per unit of Earth progress
constexpr float kLandingBandTopFeet = 10000;  // inclusive
constexpr float kGroundFeet = 1500;           // inclusive bottom of the band

// altitude = start - 475 * progress, in single precision.
float altitudeForProgress(float startAltitudeFeet, float earthProgress);

// Computes the altitude; Enter on the home screen starts the jump and the
// music; inside the band (both ends included) Enter wins; below it the
// altitude is held at 1500 ft and the game is over. Enter is read only where
// it means something, so a tap made elsewhere waits for the next read.
// Returns the gauge image to show.
GaugeImage applyAltitudeRules(GameState& state, Controls& controls);

// Half a second shown, half a second hidden: whether to draw this frame.
bool blinkVisible(double& blinkTime, double dt);

}  // namespace quorvel::app
