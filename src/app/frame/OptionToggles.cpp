/*
 * Holds the rules behind the option keys, working on the display options and the game state alone.
 * stepToggle ties the switch functions together: it finds the switch's clock with
 * toggleMessageTime, changes the value with changeToggle on a tap, and words the new value with
 * toggleLine. The frame statistics work in two steps: accumulateFrameStatistics gathers frames and
 * publishes averages, and frameStatisticsLine prints the last published ones.
 */
#include "app/frame/OptionToggles.h"

#include <sstream>

#include "app/input/KeyMap.h"
#include "render/DisplayOptions.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {
constexpr double kMessageSeconds = 1.0;

const char* onOff(bool value) { return value ? "On" : "Off"; }
}  // namespace

int toggleKey(Toggle toggle) {
    switch (toggle) {
        case Toggle::Wireframe: return kKeyF3;
        case Toggle::Sampling: return kKeyF4;
        case Toggle::MipMap: return kKeyF5;
        case Toggle::Transparency: return kKeyF9;
        case Toggle::FrustumCulling: return kKeyF8;
        case Toggle::Pause: return kKeyP;
    }
    // Reached only by a value outside the enumeration, since each named switch returns above.
    return 0;
}

HudRow toggleRow(Toggle toggle) {
    switch (toggle) {
        case Toggle::Wireframe: return HudRow::Wireframe;
        case Toggle::Sampling: return HudRow::Sampling;
        case Toggle::MipMap: return HudRow::MipMap;
        case Toggle::Transparency: return HudRow::Transparency;
        case Toggle::FrustumCulling: return HudRow::FrustumCulling;
        case Toggle::Pause: return HudRow::Pause;
    }
    return HudRow::Pause;
}

void changeToggle(render::DisplayOptions& o, Toggle toggle) {
    switch (toggle) {
        case Toggle::Wireframe: o.wireframe = !o.wireframe; break;
        case Toggle::Sampling:
            // The modulo wraps the stored number, so taps go 0, 1, 0. A new sampling mode needs a
            // larger divisor here and its own text in toggleLine.
            o.samplingMode = static_cast<render::SamplingMode>((static_cast<int>(o.samplingMode) + 1) % 2);
            break;
        case Toggle::MipMap:
            // Three modes, so taps go 0, 1, 2 and back to 0.
            o.mipMapMode = static_cast<render::MipMapMode>((static_cast<int>(o.mipMapMode) + 1) % 3);
            break;
        case Toggle::Transparency: o.transparency = !o.transparency; break;
        case Toggle::FrustumCulling: o.frustumCulling = !o.frustumCulling; break;
        case Toggle::Pause: o.paused = !o.paused; break;
    }
}

std::string toggleLine(const render::DisplayOptions& o, Toggle toggle) {
    switch (toggle) {
        case Toggle::Wireframe: return std::string("Wireframe: ") + onOff(o.wireframe);
        case Toggle::Sampling:
            switch (o.samplingMode) {
                case render::SamplingMode::NearestNeighbor: return "Texture-Sampling: Nearest Neighbor";
                case render::SamplingMode::Bilinear: return "Texture-Sampling: Bilinear";
            }
            return "";
        case Toggle::MipMap:
            switch (o.mipMapMode) {
                case render::MipMapMode::Off: return "Mip Mapping: Off";
                case render::MipMapMode::NearestNeighbor: return "Mip Mapping: Nearest Neighbor";
                case render::MipMapMode::Linear: return "Mip Mapping: Linear";
            }
            return "";
        case Toggle::Transparency: return std::string("Transparency: ") + onOff(o.transparency);
        case Toggle::FrustumCulling: return std::string("View-Frustum-Culling: ") + onOff(o.frustumCulling);
        case Toggle::Pause: return std::string("Pause: ") + onOff(o.paused);
    }
    return "";
}

// Returns a reference so that stepToggle can reset and advance the clock in place. Pause leaves
// the switch by break and shares the final return, so there is a valid clock for any value.
double& toggleMessageTime(render::DisplayOptions& o, Toggle toggle) {
    switch (toggle) {
        case Toggle::Wireframe: return o.wireframeMessageTime;
        case Toggle::Sampling: return o.samplingMessageTime;
        case Toggle::MipMap: return o.mipMapMessageTime;
        case Toggle::Transparency: return o.transparencyMessageTime;
        case Toggle::FrustumCulling: return o.frustumCullingMessageTime;
        case Toggle::Pause: break;
    }
    return o.pauseMessageTime;
}

// The clock is tested before dt is added. With frames of 0.25 s, a tap shows the line at clock 0,
// then at 0.25, 0.5 and 0.75; at 1.0 the result is empty. The tap's own frame shows its line even
// if dt is longer than a second.
std::string stepToggle(render::DisplayOptions& options, Toggle toggle, bool tapped, double dt) {
    double& clock = toggleMessageTime(options, toggle);
    if (tapped) {
        changeToggle(options, toggle);
        clock = 0;
    } else if (clock >= kMessageSeconds) {
        return "";
    }
    std::string line = toggleLine(options, toggle);
    if (!line.empty()) clock += dt;
    return line;
}

void accumulateFrameStatistics(GameState& s, double dt) {
    s.statsTime += dt;
    s.statsFrames += 1;
    // The comparison is strict: sixteen frames of 0.0625 s gather exactly 1.0 and keep the period
    // open, and the seventeenth closes it with an average of 62.5 ms. The published figures then
    // stand until the next period closes. The count was raised above, so the division never meets
    // zero.
    if (s.statsTime > 1.0) {
        s.framesPerSecond = static_cast<float>(s.statsFrames);
        s.frameTimeMs = static_cast<float>(s.statsTime / s.statsFrames * 1000);
        s.statsFrames = 0;
        s.statsTime = 0;
    }
}

std::string frameStatisticsLine(const GameState& s) {
    std::ostringstream line;
    line << "Frame Time: " << s.frameTimeMs << " ms, FPS: " << s.framesPerSecond
         << " , no of objects rendered: " << s.objectsRendered;
    return line.str();
}

}  // namespace quorvel::app
