#include "app/demo/ReplayInput.h"

#include <thread>

#include "app/frame/KeyMap.h"
#include "platform/LiveInput.h"

namespace quorvel::app {

bool ReplayInput::beginFrame(platform::FrameInput& frame) {
    if (next_ >= recording_.frames.size()) return false;
    frame = recording_.frames[next_];
    // The first frame's time covers the recorded start-up, which has just
    // been done again here; the pace is kept from then on.
    if (next_ == 0) {
        firstFrame_ = std::chrono::steady_clock::now();
    } else if (!fast_) {
        scheduledSeconds_ += frame.dt;
        std::this_thread::sleep_until(firstFrame_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                        std::chrono::duration<double>(scheduledSeconds_)));
    }
    ++next_;
    return true;
}

platform::KeyState ReplayInput::keyState(int legacyKey) {
    if (legacyKey == kKeyEsc && display_) return platform::readKeyState(*display_, legacyKey);
    return platform::KeyState::Released;
}

}  // namespace quorvel::app
