/*
 * Reads a recording of per-frame input from text and writes it back in the same form. Reading runs
 * from loadRecording through readRecording, which takes one line at a time from nextLine and hands
 * frame lines to readFrame; the first problem ends it with a reason. Writing goes through
 * recordingHead and frameLine, used both for a whole recording in memory and by RecordingWriter as
 * frames finish. The two directions must agree on field order and number format, or a written
 * recording is refused or replays differently.
 */
#include "app/data/ReplayFile.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <istream>
#include <sstream>

#include "platform/KeyNames.h"
#include "platform/QuotedText.h"
#include "platform/ReadFile.h"

namespace quorvel::app {

namespace {

using platform::FrameInput;
using platform::GamepadState;
using platform::KeyState;

// The refusal messages in readFrame and readRecording spell these limits out as digits, so a
// changed limit needs its message changed too.
constexpr size_t kLongestLine = 4096;         // characters; a frame line is far shorter
constexpr double kLongestFrameSeconds = 3600;  // a frame time beyond an hour is not a frame
constexpr int kLargestSide = 16384;           // pixels
constexpr size_t kMostFrames = 5000000;       // a day at 60 frames a second

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

std::optional<long> wholeNumber(const std::string& text) {
    // strtol would turn empty text into 0 with end already at the terminator, so the check below
    // could not tell it from a real 0.
    if (text.empty()) return std::nullopt;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be used up, so "12x" is refused. The bound of a thousand million lets
    // callers cast the result to a 32-bit int without loss.
    if (*end != '\0' || errno == ERANGE || value < -1000000000L || value > 1000000000L) return std::nullopt;
    return value;
}

std::optional<double> realNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod accepts "inf" and "nan" and returns infinity on overflow; isfinite keeps all three
    // out, so callers need only compare ranges.
    if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        // Empty parts are kept: "0,,1" gives three parts, the middle one empty, so a doubled comma
        // is not silently swallowed. For the last part, at is npos and substr stops at the end of
        // the text.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

bool readKeys(const std::string& list, KeyState state, FrameInput& frame, std::string& reason) {
    for (const std::string& name : split(list, ',')) {
        const auto code = platform::keyCode(name);
        if (!code) {
            reason = "unknown key " + platform::quotedText(name);
            return false;
        }
        // hold= and tap= fill the same map, so this also refuses a key that is both held and
        // tapped in one frame.
        if (frame.keys.count(*code)) {
            reason = "key " + name + " given twice";
            return false;
        }
        frame.keys[*code] = state;
    }
    return true;
}

bool readPad(const std::string& text, GamepadState& pad, std::string& reason) {
    const std::vector<std::string> halves = split(text, '/');
    // axes stays empty unless there are exactly two halves, so the size test below fails first and
    // halves[1] is not touched when it does not exist.
    const std::vector<std::string> axes = halves.size() == 2 ? split(halves[0], ',') : std::vector<std::string>{};
    if (axes.size() != GamepadState::kAxisCount || halves[1].size() != GamepadState::kButtonCount) {
        reason = "pad= needs 6 axes, '/' and 15 buttons";
        return false;
    }
    for (int i = 0; i < GamepadState::kAxisCount; ++i) {
        const auto value = realNumber(axes[i]);
        if (!value || *value < -1 || *value > 1) {
            reason = "gamepad axis " + platform::quotedText(axes[i]) + " is not a number from -1 to 1";
            return false;
        }
        pad.axes[i] = static_cast<float>(*value);
    }
    for (int i = 0; i < GamepadState::kButtonCount; ++i) {
        const char c = halves[1][i];
        if (c != '0' && c != '1') {
            reason = "gamepad buttons are 0 or 1";
            return false;
        }
        pad.buttons[i] = c == '1';
    }
    // Set only after every axis and button was accepted. readFrame also reads this flag to tell
    // that pad= has already come.
    pad.connected = true;
    return true;
}

bool readFrame(const std::vector<std::string>& w, FrameInput& frame, std::string& reason) {
    if (w.size() < 5) {
        reason = "a frame needs dt, mouse x, mouse y and wheel";
        return false;
    }
    const auto dt = realNumber(w[1]);
    if (!dt || *dt < 0 || *dt > kLongestFrameSeconds) {
        reason = "frame time " + platform::quotedText(w[1]) + " is not a number of seconds from 0 to 3600";
        return false;
    }
    const auto x = wholeNumber(w[2]), y = wholeNumber(w[3]), wheel = wholeNumber(w[4]);
    if (!x || !y || !wheel) {
        reason = "mouse x, mouse y and wheel must be whole numbers";
        return false;
    }
    frame.dt = *dt;
    frame.mouseX = static_cast<int>(*x);
    frame.mouseY = static_cast<int>(*y);
    frame.wheel = static_cast<int>(*wheel);
    bool hold = false, tap = false;
    for (size_t i = 5; i < w.size(); ++i) {
        const std::string& field = w[i];
        // The three optional fields may come in any order. A repeated one fails its own condition
        // and falls through to the last branch, which refuses it.
        if (field.rfind("hold=", 0) == 0 && !hold) {
            hold = true;
            if (!readKeys(field.substr(5), KeyState::Held, frame, reason)) return false;
        } else if (field.rfind("tap=", 0) == 0 && !tap) {
            tap = true;
            if (!readKeys(field.substr(4), KeyState::Tapped, frame, reason)) return false;
        } else if (field.rfind("pad=", 0) == 0 && !frame.gamepad.connected) {
            if (!readPad(field.substr(4), frame.gamepad, reason)) return false;
        } else {
            reason = "unexpected " + platform::quotedText(field) + " (hold=, tap= and pad= may each come once)";
            return false;
        }
    }
    return true;
}

// The shortest text that reads back as the same double: whole microseconds
// as six decimals, anything else with all its digits.
std::string exactSeconds(double seconds) {
    char text[40];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    // Seventeen significant digits bring any double back unchanged. 0.05 stays 0.050000, but a
    // sixtieth of a second would read back from 0.016667 as another value, so it gets the long
    // form.
    if (std::strtod(text, nullptr) != seconds) std::snprintf(text, sizeof text, "%.17g", seconds);
    return text;
}

std::string exactFloat(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    // Nine significant digits are enough for any float: -0.5 stays short, while a third is written
    // 0.333333343.
    if (std::strtof(text, nullptr) != value) std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string keyList(const FrameInput& frame, KeyState state) {
    std::string list;
    for (const auto& [key, s] : frame.keys) {
        // The keys come out in the map's own order. With no key in this state the list is empty,
        // and frameLine then leaves the whole field out.
        if (s != state) continue;
        if (!list.empty()) list += ',';
        list += platform::keyName(key);
    }
    return list;
}

// Reads one line without its line end ("\n" or "\r\n") and stops as soon
// as it is longer than a line may be, so a file without line ends (or a
// device that never ends) costs no more than one line's memory. False at
// the end of the input; `tooLong` when the line was cut off.
bool nextLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) return false;
    for (;;) {
        // Reads from the buffer directly, so the stream's own state flags are not updated, and an
        // exception from the buffer reaches the caller instead of being turned into a flag.
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // A last line without a line end still counts as a line; only an end of input with
            // nothing before it stops the reading.
            if (line.empty()) return false;
            break;
        }
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
        // A "\r" beyond the limit may still be the line end's first half.
        if (line.size() > kLongestLine && !(line.size() == kLongestLine + 1 && line.back() == '\r')) {
            tooLong = true;
            return true;
        }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace

std::optional<Recording> readRecording(std::istream& in, ReplayError& error) {
    Recording recording;
    bool header = false, ended = false, sized = false;
    int number = 0;
    // Captures the line number by reference, so each refusal names the line being read at that
    // moment.
    auto fail = [&](std::string reason) {
        error.line = number;
        error.reason = std::move(reason);
        return std::nullopt;
    };
    std::string line;
    for (bool tooLong = false; nextLine(in, line, tooLong);) {
        ++number;
        if (tooLong) return fail("line longer than 4096 characters");
        // Some editors begin a text file with an invisible byte-order mark
        // (or two, adding theirs to one that is there).
        while (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        const std::vector<std::string> w = words(line);
        // Tested before blank lines and comments are skipped, so the format line must be the very
        // first line.
        if (!header) {
            if (w.size() != 2 || w[0] != "quorvel-replay") return fail("not a quorvel recording (expected \"quorvel-replay 1\")");
            const auto version = wholeNumber(w[1]);
            if (!version || *version != kReplayVersion)
                return fail("unknown version " + platform::quotedText(w[1]) + " (this game reads version 1)");
            header = true;
            continue;
        }
        // words never returns an empty word, so w[0][0] exists once w is not empty.
        if (w.empty() || w[0][0] == '#') continue;
        // Only blank lines and comments may follow the end line; a second end line is refused here
        // as well.
        if (ended) return fail(platform::quotedText(w[0]) + " after the end line");
        if (w[0] == "size") {
            const auto width = w.size() == 3 ? wholeNumber(w[1]) : std::nullopt;
            const auto height = w.size() == 3 ? wholeNumber(w[2]) : std::nullopt;
            if (!width || !height || *width < 1 || *height < 1 || *width > kLargestSide || *height > kLargestSide)
                return fail("size needs a width and a height from 1 to 16384 pixels");
            if (sized || !recording.frames.empty()) return fail("size must come once, before the first frame");
            recording.width = static_cast<int>(*width);
            recording.height = static_cast<int>(*height);
            sized = true;
        } else if (w[0] == "frame") {
            if (!sized) return fail("a frame before the size line");
            if (recording.frames.size() >= kMostFrames) return fail("more than 5000000 frames");
            FrameInput frame;
            std::string reason;
            if (!readFrame(w, frame, reason)) return fail(reason);
            recording.frames.push_back(frame);
        } else if (w[0] == "end") {
            const auto count = w.size() == 2 ? wholeNumber(w[1]) : std::nullopt;
            // The count catches a frame line lost or added in the middle, which the mere presence
            // of an end line would not show.
            if (!count || *count != static_cast<long>(recording.frames.size()))
                return fail("end says " + (w.size() == 2 ? platform::quotedText(w[1]) : std::string("nothing")) +
                            " frames, the file has " +
                            std::to_string(recording.frames.size()));
            ended = true;
        } else {
            return fail("unknown line " + platform::quotedText(w[0]) + " (expected size, frame or end)");
        }
    }
    ++number;
    if (!header) return fail("empty file (expected \"quorvel-replay 1\")");
    if (!ended) return fail("truncated: the file stops after " + std::to_string(recording.frames.size()) +
                            " frames without its end line");
    if (!sized) return fail("no size line");
    return recording;
}

std::optional<Recording> loadRecording(const std::string& path, std::string& message) {
    platform::RegularFile file;
    bool missing = false;
    std::string reason;
    if (!file.open(path, reason, missing)) {
        message = path + ": cannot be read (" + reason + ")";
        return std::nullopt;
    }
    std::istream in(&file);
    ReplayError error;
    std::optional<Recording> recording;
    // An allocation failure while frames pile up lands here too, so the caller gets a message
    // instead of an exception.
    try {
        recording = readRecording(in, error);
    } catch (const std::exception& thrown) {
        // The standard library's stream and container errors (a recording
        // too large for memory) stop at this edge as a refusal.
        message = path + ": cannot be read (" + thrown.what() + ")";
        return std::nullopt;
    }
    // Must come before the parse result is used: a failed read looks like the end of the input to
    // nextLine, and would otherwise be reported as a truncated file, or go unnoticed.
    if (file.readError()) {
        message = path + ": cannot be read (" + std::strerror(file.readError()) + ")";
        return std::nullopt;
    }
    if (!recording) message = path + ":" + std::to_string(error.line) + ": " + error.reason;
    return recording;
}

std::string frameLine(const FrameInput& frame) {
    // The order dt, mouse x, mouse y, wheel is the one readFrame takes by position; the fields
    // after them are found by their prefix.
    std::string line = "frame " + exactSeconds(frame.dt) + " " + std::to_string(frame.mouseX) + " " +
                       std::to_string(frame.mouseY) + " " + std::to_string(frame.wheel);
    const std::string held = keyList(frame, KeyState::Held), tapped = keyList(frame, KeyState::Tapped);
    if (!held.empty()) line += " hold=" + held;
    if (!tapped.empty()) line += " tap=" + tapped;
    if (frame.gamepad.connected) {
        line += " pad=";
        for (int i = 0; i < GamepadState::kAxisCount; ++i) line += (i ? "," : "") + exactFloat(frame.gamepad.axes[i]);
        line += '/';
        for (bool pressed : frame.gamepad.buttons) line += pressed ? '1' : '0';
    }
    return line;
}

// Shared by recordingText and RecordingWriter::open, so both begin alike. It ends with a newline,
// and frame lines can follow directly.
std::string recordingHead(int width, int height) {
    return "quorvel-replay " + std::to_string(kReplayVersion) +
           "\n"
           "# One line per frame: frame DT MOUSE_X MOUSE_Y WHEEL [hold=KEYS] [tap=KEYS] [pad=AXES/BUTTONS]\n"
           "# dt in seconds, mouse in pixels, wheel in steps; see ReplayFile.h in the sources.\n"
           "size " + std::to_string(width) + " " + std::to_string(height) + "\n";
}

std::string recordingText(const Recording& recording) {
    std::string text = recordingHead(recording.width, recording.height);
    for (const FrameInput& frame : recording.frames) text += frameLine(frame) + "\n";
    return text + "end " + std::to_string(recording.frames.size()) + "\n";
}

bool RecordingWriter::open(const std::string& path, int width, int height, std::string& message) {
    // Mode "w" empties a file already at this path.
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        message = path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    // A failure here does not change the return value; failed_ carries it to close().
    if (std::fputs(recordingHead(width, height).c_str(), file_) < 0) failed_ = true;
    return true;
}

void RecordingWriter::frameFinished(const FrameInput& frame) {
    if (!file_ || failed_) return;  // a file that lost a line cannot be replayed anyway
    const std::string line = frameLine(frame);
    if (std::fprintf(file_, "%s\n", line.c_str()) < 0) failed_ = true;
    // Counts the frames for the end line, which must match the number of frame lines or
    // readRecording refuses the file.
    ++frames_;
}

bool RecordingWriter::close() {
    // Makes a second call harmless, which the destructor needs after an explicit close(): the
    // first result is repeated and nothing is written again.
    if (!file_) return !failed_;
    // After a failure no end line is written, so the incomplete file cannot pass readRecording as
    // a whole one.
    if (!failed_ && std::fprintf(file_, "end %ld\n", frames_) < 0) failed_ = true;
    // Output is buffered, so a full disk may show only here or in fclose. Both run even after an
    // earlier failure, as the file must still be released.
    if (std::fflush(file_) != 0) failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

}  // namespace quorvel::app
