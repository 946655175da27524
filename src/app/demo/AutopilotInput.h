// The autopilot as a source of frame records: each frame it looks at the
// game state, asks the autopilot's decisions (Autopilot.h) which keys to
// hold and tap, and hands them to the platform layer like a keyboard would.
// The mouse stays at the window centre, so the view does not turn. Escape
// on the real keyboard still ends the demo.
//
// The frame time comes from the display's clock (the game's real frame
// rate, kept to whole microseconds like a live recording) or, for tests,
// is a fixed number of seconds.
#pragma once

#include <optional>

#include "app/demo/Autopilot.h"
#include "platform/FrameInput.h"

namespace quorvel::app {

struct GameState;

// What the autopilot sees of the game: the flags, the fall speed, the
// astronaut's steering offsets.
AutopilotView autopilotView(const GameState& state);

// The shadows of every obstacle body in the world list, and the half size
// of the astronaut's box across the fall (it spins about x, so its y reach
// is the diagonal of its y-z half extents). Physics units.
std::vector<ShadowBox> obstacleShadows(const GameState& state);
void astronautHalfSize(const GameState& state, float& halfX, float& halfY);

class AutopilotInput final : public platform::FrameSource {
public:
    // display: the real window's backend (clock, window size, Escape); may
    // be null with a fixed frame time. Not owned.
    AutopilotInput(platform::Backend* display, std::optional<double> fixedFrameSeconds);

    // The autopilot's keys, with Escape as the real keyboard has it now.
    bool beginFrame(platform::FrameInput& frame) override;

    const Lane& lane() const { return lane_; }

private:
    platform::Backend* display_;
    std::optional<double> fixedFrameSeconds_;
    double previousClock_ = 0;
    std::optional<Lane> laneChosen_;
    Lane lane_;
    AutopilotMemory memory_;
};

}  // namespace quorvel::app
