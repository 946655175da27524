// A recording's bytes through the reader a --replay gets. Whatever the
// bytes: no crash, and either a refusal that names a line (from 1) with a
// one-line reason, or a recording that, written back as the game writes
// recordings and read again, gives exactly the same size and frames.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/data/ReplayFile.h"

using namespace quorvel;

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

bool sameFrame(const platform::FrameInput& a, const platform::FrameInput& b) {
    if (a.dt != b.dt || a.keys != b.keys || a.mouseX != b.mouseX || a.mouseY != b.mouseY || a.wheel != b.wheel ||
        a.gamepad.connected != b.gamepad.connected)
        return false;
    for (int i = 0; i < platform::GamepadState::kAxisCount; ++i)
        if (a.gamepad.axes[i] != b.gamepad.axes[i]) return false;
    for (int i = 0; i < platform::GamepadState::kButtonCount; ++i)
        if (a.gamepad.buttons[i] != b.gamepad.buttons[i]) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    app::ReplayError error;
    const auto recording = app::readRecording(in, error);
    if (!recording) {
        check(error.line >= 1);
        check(!error.reason.empty() && error.reason.find('\n') == std::string::npos);
        return 0;
    }
    const std::string text = app::recordingText(*recording);
    std::istringstream again(text);
    app::ReplayError secondError;
    const auto reread = app::readRecording(again, secondError);
    check(reread.has_value());
    check(reread->width == recording->width && reread->height == recording->height);
    check(reread->frames.size() == recording->frames.size());
    for (std::size_t i = 0; i < recording->frames.size(); ++i) check(sameFrame(reread->frames[i], recording->frames[i]));
    check(app::recordingText(*reread) == text);  // and the text is settled after one trip
    return 0;
}
