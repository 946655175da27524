// How large the HUD's text is drawn: 18 pixels times the HUD scale. A player
// picks 1 to 4 in steps of 0.5, or "auto", which follows the window's height
// so the text keeps its share of the screen on large monitors: height / 1080,
// at least 1, to the nearest 0.5 (a 4K screen gets 2).
#pragma once

#include <optional>

namespace quorvel::app {

constexpr float kHudScaleMin = 1.0f;
constexpr float kHudScaleMax = 4.0f;
constexpr float kHudScaleStep = 0.5f;

// chosen: the player's scale, or nothing for "auto".
float hudScaleFor(std::optional<float> chosen, int windowHeight);

}  // namespace quorvel::app
