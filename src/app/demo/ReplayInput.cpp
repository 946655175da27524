/*
 * Hands out the recorded frames in order and, unless played fast, holds each one back until its
 * time on the steady clock. beginFrame returns false after the last frame, or when waitUntil was
 * broken off by a quit signal, a closed window or Escape.
 */
#include "app/demo/ReplayInput.h"

#include <algorithm>
#include <thread>

#include "app/demo/LiveEscape.h"
#include "app/input/KeyMap.h"
#include "platform/QuitSignals.h"

namespace quorvel::app {

bool ReplayInput::beginFrame(platform::FrameInput& frame) {
    if (next_ >= recording_.frames.size()) return false;
    frame = recording_.frames[next_];
    // The first frame's time covers the recorded start-up, which has just
    // been done again here; the pace is kept from then on.
    if (next_ == 0) {
        firstFrame_ = std::chrono::steady_clock::now();
    } else if (!fast_) {
        // Times add up from the first frame, so one late frame does not delay the later ones: with
        // 0.02 s and then 0.03 s, the third frame is due 0.05 s after the first.
        scheduledSeconds_ += frame.dt;
        if (!waitUntil(firstFrame_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<double>(scheduledSeconds_))))
            return false;
    }
    ++next_;
    addLiveEscape(display_, frame);
    return true;
}

bool ReplayInput::waitUntil(std::chrono::steady_clock::time_point until) {
    const auto slice = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(kWaitSliceSeconds));
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) return true;
        std::this_thread::sleep_until(std::min(until, now + slice));
        if (platform::quitRequested()) return false;
        if (!display_) continue;
        display_->pollEvents();
        if (!display_->windowOpened() || display_->keyPressed(kKeyEsc)) return false;
    }
}

}  // namespace quorvel::app
