// A recording played back as the source of frame records: the recorded
// frame times drive the rules, and the recorded keys, mouse, wheel and
// gamepad are what the game reads. Played at the recorded pace (each frame
// waits until its time has come), or as fast as frames can be drawn for a
// time demo. Escape on the real keyboard still ends it early.
//
// A recorded frame may last up to an hour, so the wait for a frame goes in
// slices of kWaitSliceSeconds, and between them the display's events are
// processed: Escape, the window's close button and the quit signals
// (platform/QuitSignals.h) end the replay within a slice, as they end play.
#pragma once

#include <chrono>

#include "app/data/ReplayFile.h"
#include "platform/FrameInput.h"

namespace quorvel::app {

class ReplayInput final : public platform::FrameSource {
public:
    // display may be null (no Escape then); not owned.
    ReplayInput(const Recording& recording, platform::Backend* display, bool asFastAsPossible)
        : recording_(recording), display_(display), fast_(asFastAsPossible) {}

    // The recorded frame, with Escape as the real keyboard has it now.
    bool beginFrame(platform::FrameInput& frame) override;

    static constexpr double kWaitSliceSeconds = 0.05;

private:
    // Waits until `until`; false when the player ended the replay meanwhile.
    bool waitUntil(std::chrono::steady_clock::time_point until);

    const Recording& recording_;
    platform::Backend* display_;
    bool fast_;
    size_t next_ = 0;
    double scheduledSeconds_ = 0;  // recorded time since the first frame
    std::chrono::steady_clock::time_point firstFrame_;
};

}  // namespace quorvel::app
