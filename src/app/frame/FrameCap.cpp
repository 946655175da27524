#include "app/frame/FrameCap.h"

#include <chrono>
#include <thread>

namespace quorvel::app {

void holdToFrameCap(int framesPerSecond) {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point due{};
    if (framesPerSecond <= 0) {
        due = {};
        return;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    const Clock::time_point now = Clock::now();
    // A pass that ran long starts the count again rather than rushing the
    // next frames to catch up.
    if (due == Clock::time_point{} || now > due + period) due = now;
    due += period;
    std::this_thread::sleep_until(due);
}

}  // namespace quorvel::app
