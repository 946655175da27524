// The text file a recording is kept in: one line per frame of the main
// loop, so a person can read it, and edit it, in any editor.
//
//     quorvel-replay 1
//     # lines starting with '#' are comments; blank lines are skipped
//     size 1280 720
//     frame 2.315170 640 360 0
//     frame 0.049870 640 360 0 hold=K
//     frame 0.050112 612 371 -1 hold=A,K tap=ENTER
//     frame 0.050020 640 360 0 pad=0,-0.5,0,0,-1,-1/100000010000000
//     end 4
//
// The first line names the format and its version. "size" gives the window
// (pixels) and comes before the first frame. Each "frame" line holds the
// frame time dt (seconds), the mouse position x y (pixels) and the wheel
// position (steps) as the game read them at the frame's start, then,
// when there are any, the keys held down (hold=), the keys tapped (tap=:
// pressed and released since the last read, read pressed once) and the
// gamepad (pad=: the axes left x, left y, right x, right y, left trigger,
// right trigger, then '/' and one 0 or 1 per button in the order A B X Y,
// left and right bumper, back, start, guide, left and right thumb, d-pad up,
// right, down, left). Keys are named as in KeyNames.h. "end" closes the file
// with the number of frames, so a file cut short is told from a whole one.
#pragma once

#include <cstdio>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/FrameInput.h"

namespace quorvel::app {

constexpr int kReplayVersion = 1;

struct Recording {
    int width = 0, height = 0;  // pixels
    std::vector<platform::FrameInput> frames;
};

struct ReplayError {
    int line = 0;  // 1-based; 0 when the file could not be read at all
    std::string reason;
};

// Reads a whole recording; on any problem returns nothing and says which
// line and why. A leading byte-order mark is skipped; a line may hold 4096
// characters, and reading stops right after the first character beyond.
std::optional<Recording> readRecording(std::istream& in, ReplayError& error);

// Opens a file through the one reader (platform/ReadFile.h: a regular file
// only, never waiting on a FIFO) and reads it. The one-line message for a
// failure, naming the file and the line where there is one, is left in
// message; nothing the standard library throws gets past it.
std::optional<Recording> loadRecording(const std::string& path, std::string& message);

// One frame line, without the newline.
std::string frameLine(const platform::FrameInput& frame);

// The lines before the first frame: the format's name and version, two
// comments saying what a frame line holds, and the size.
std::string recordingHead(int width, int height);

// A whole recording as the writer leaves it.
std::string recordingText(const Recording& recording);

// Writes a recording as it happens: the header when opened, a line per
// finished frame, the end line when closed.
class RecordingWriter final : public platform::FrameSink {
public:
    RecordingWriter() = default;
    ~RecordingWriter() override { close(); }
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // False, with the reason in message, when the file cannot be written.
    bool open(const std::string& path, int width, int height, std::string& message);
    void frameFinished(const platform::FrameInput& frame) override;
    // Writes the end line and closes the file; true when all was written.
    bool close();

private:
    std::FILE* file_ = nullptr;  // owned; closed by close()
    long frames_ = 0;
    bool failed_ = false;
};

}  // namespace quorvel::app
