// The autopilot's decisions, as plain functions of what it can see: the
// phase flags, the fall speed, where the astronaut is steered to and the
// obstacles' places across the fall. Each frame it answers with the keys a
// player would hold or tap, and those reach the game like a player's (see
// AutopilotInput.h), so a demo exercises the real rules.
//
// Its plan for one jump: show the home screen for a second, then leave it
// with Enter; steer into the lane that stays farthest from every obstacle
// (they only ever fly along z, so a lane clear at the start stays clear);
// there, hold K up to a fall speed short of the flat spin (lower on a slow
// machine, see cruiseFallSpeed); tap Space if a spin starts anyway; tap
// Enter in the landing band (with frames so long that the band could pass
// in a few, from the frame before it: a tap waits until the band's rule
// reads it, so the landing comes in the first frame inside);
// three seconds after the win (or the end of the game) hold Escape. Every
// step depends on the state and the frame times only, never
// on a frame count, so it works at any frame rate.
//
// Units: physics units across the fall (x to the right, y up), seconds.
#pragma once

#include <vector>

#include "app/input/KeyMap.h"

namespace quorvel::app {

// An obstacle's shadow across the fall: the x-y extent of its box.
struct ShadowBox {
    float minX, maxX, minY, maxY;
};

struct Lane {
    float x = 0, y = 0;
};

// The point within the steering range whose distance to the nearest shadow
// (grown by the astronaut's half size) is largest; of equal ones the one
// nearest the start (0, 0). Searched on a grid of 2 units.
Lane chooseLane(const std::vector<ShadowBox>& obstacles, float astronautHalfX, float astronautHalfY);

// How far a lane point is from the nearest grown shadow (negative inside).
float laneClearance(const std::vector<ShadowBox>& obstacles, float astronautHalfX, float astronautHalfY, float x,
                    float y);

constexpr float kAutopilotCruiseFallSpeed = 190;  // the flat spin starts at 200
// Frames the landing band should last at the least: on a slow machine the
// autopilot falls slower, so no long frame carries it past the band.
constexpr double kAutopilotBandFrames = 8;
constexpr double kAutopilotLingerSeconds = 3;     // on the win or game-over screen
constexpr double kAutopilotHomeSeconds = 1;       // on the home screen, to be seen

struct AutopilotView {
    bool homeScreen = true, won = false, gameOver = false, inFlatSpin = false, inLandingBand = false;
    float fallSpeed = 1;
    float altitudeFeet = 128100;
    float x = 0, y = 0;  // the astronaut's steering offsets
    Lane lane;           // where to fly
    double dt = 0;       // this frame's time, seconds
};

// What the autopilot remembers between frames.
struct AutopilotMemory {
    bool firstFrameSeen = false;  // the first frame's time is the start-up's
    double homeSeconds = 0;       // time the home screen has been shown
    double endedSeconds = 0;      // time on the win or game-over screen
    double typicalFrameSeconds = 0;  // a running average of the frame time
};

// The fastest fall at which the landing band lasts kAutopilotBandFrames
// frames of this length, and never above the cruise speed.
float cruiseFallSpeed(double frameSeconds);
// Feet the altitude drops in a frame at this fall speed.
double feetPerFrame(float fallSpeed, double frameSeconds);

struct AutopilotKeys {
    std::vector<Key> hold;
    std::vector<Key> tap;
};

AutopilotKeys decideKeys(const AutopilotView& view, AutopilotMemory& memory);

}  // namespace quorvel::app
