/*
 * Rounds the wanted scale to whole steps, then clamps it.
 */
#include "app/draw/HudScale.h"

#include <algorithm>
#include <cmath>

namespace quorvel::app {

float hudScaleFor(std::optional<float> chosen, int windowHeight) {
    const float wanted = chosen ? *chosen : static_cast<float>(windowHeight) / 1080.0f;
    // A height of 1440 wants 1.33, or 2.67 steps, giving 1.5.
    const float steps = std::round(wanted / kHudScaleStep);
    return std::clamp(steps * kHudScaleStep, kHudScaleMin, kHudScaleMax);
}

}  // namespace quorvel::app
