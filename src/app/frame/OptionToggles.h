// The six display switches of the option keys and the one-second message
// each shows when it changes, plus the frame statistics line.
//
// The switches flip on a tapped key; the message of the new value shows from
// that frame for as long as the switch's clock stays below one second, and a
// new tap restarts the second. Everything here is plain state and text; the
// overlay draws the lines (app/draw/HudLayout.h places them).
#pragma once

#include <string>

#include "app/draw/FramePicture.h"

namespace quorvel::render {
struct DisplayOptions;
}

namespace quorvel::app {

struct GameState;

enum class Toggle { Wireframe, Sampling, MipMap, Transparency, FrustumCulling, Pause };

// The switches in the order the option pass handles them (F3, F4, F5, F9, F8, P).
constexpr Toggle kToggleOrder[] = {Toggle::Wireframe, Toggle::Sampling, Toggle::MipMap,
                                   Toggle::Transparency, Toggle::FrustumCulling, Toggle::Pause};

// The key (legacy code) of a switch, and the HUD row its message shows in.
int toggleKey(Toggle toggle);
HudRow toggleRow(Toggle toggle);

// Flips or cycles the switch's value.
void changeToggle(render::DisplayOptions& options, Toggle toggle);

// The message for the switch's current value; empty for a mode value outside
// its table.
std::string toggleLine(const render::DisplayOptions& options, Toggle toggle);

double& toggleMessageTime(render::DisplayOptions& options, Toggle toggle);

// One frame of a switch's message rule: the line to draw this frame, or an
// empty string. A tap changes the value and restarts the clock at 0; a shown
// line advances the clock by dt; a mode outside its table shows nothing and
// leaves the clock.
std::string stepToggle(render::DisplayOptions& options, Toggle toggle, bool tapped, double dt);

// Frame statistics: adds the frame, closes a period once more than a second
// has gathered (frames per second, average frame time in ms).
void accumulateFrameStatistics(GameState& state, double dt);

// "Frame Time: <ms> ms, FPS: <fps> , no of objects rendered: <n>", the
// numbers written as a standard stream writes them.
std::string frameStatisticsLine(const GameState& state);

}  // namespace quorvel::app
