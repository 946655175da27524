// The recording's text format: what is written reads back as the same
// frames, exactly, and every kind of broken file is refused with the line
// that is wrong.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <istream>
#include <sstream>
#include <streambuf>

#include "app/input/KeyMap.h"
#include "app/data/ReplayFile.h"
#include "platform/KeyNames.h"
#include "support/Fixtures.h"

namespace quorvel::app {
namespace {

using platform::FrameInput;
using platform::KeyState;

// Drives the recording code from text in memory and from files on disk, and checks that frames
// survive the trip and that bad input is refused. busyFrame() supplies a frame with every kind of
// input set, and fileWith() wraps frames in the header, size and end lines the reader demands. The
// reader tests pass such text to readRecording(), which gives back a recording or fills a
// ReplayError with line and reason; loadRecording() does the same for a path and gives one
// message. The writer tests go the other way, through open, frameFinished and close, and then
// compare or reload the file.
FrameInput busyFrame() {
    FrameInput frame;
    frame.dt = 1.0 / 15;  // not a whole number of microseconds
    frame.mouseX = 612;
    frame.mouseY = -3;
    frame.wheel = -2;
    frame.keys[kKeyA] = KeyState::Held;
    frame.keys[kKeyK] = KeyState::Held;
    frame.keys[kKeyEnter] = KeyState::Tapped;
    frame.keys[kKeyF9] = KeyState::Tapped;
    frame.gamepad.connected = true;
    // A float can need nine significant digits to come back unchanged, so a writer that prints the
    // usual six would fail the exact comparison of the axes.
    frame.gamepad.axes[platform::GamepadState::LeftX] = -0.123456789f;
    frame.gamepad.buttons[platform::GamepadState::South] = true;
    frame.gamepad.buttons[platform::GamepadState::DpadLeft] = true;
    return frame;
}

std::string fileWith(const std::vector<FrameInput>& frames) {
    std::string text = "quorvel-replay 1\n# a comment\n\nsize 800 600\n";
    for (const FrameInput& f : frames) text += frameLine(f) + "\n";
    // The count in the end line has to equal the number of frame lines, or the reader refuses the
    // file.
    return text + "end " + std::to_string(frames.size()) + "\n";
}

TEST(ReplayFileTest, FramesReadBackExactlyAsTheyWereWritten) {
    FrameInput quiet;
    // Six decimals hold this value exactly as it was typed, so it covers the short spelling of dt,
    // while busyFrame() covers a dt that needs more digits.
    quiet.dt = 2.315170;
    const std::vector<FrameInput> frames = {quiet, busyFrame()};
    std::istringstream in(fileWith(frames));
    ReplayError error;
    const auto recording = readRecording(in, error);
    ASSERT_TRUE(recording) << error.line << ": " << error.reason;
    EXPECT_EQ(recording->width, 800);
    EXPECT_EQ(recording->height, 600);
    ASSERT_EQ(recording->frames.size(), 2u);
    // The numbers are dt, mouse x, mouse y and wheel. With no keys down and no pad connected, the
    // hold, tap and pad fields are left out altogether.
    EXPECT_EQ(frameLine(frames[0]), "frame 2.315170 0 0 0") << "a plain frame stays short";
    for (size_t i = 0; i < frames.size(); ++i) {
        const FrameInput& a = frames[i];
        const FrameInput& b = recording->frames[i];
        // Plain equality is meant here, not a tolerance: a replay adds up dt frame after frame, so
        // even a tiny rounding error would grow.
        EXPECT_EQ(a.dt, b.dt) << "bit for bit, or a replay drifts";
        EXPECT_EQ(a.keys, b.keys);
        EXPECT_EQ(a.mouseX, b.mouseX);
        EXPECT_EQ(a.mouseY, b.mouseY);
        EXPECT_EQ(a.wheel, b.wheel);
        EXPECT_EQ(a.gamepad.connected, b.gamepad.connected);
        for (int axis = 0; axis < platform::GamepadState::kAxisCount; ++axis)
            EXPECT_EQ(a.gamepad.axes[axis], b.gamepad.axes[axis]) << axis;
        for (int button = 0; button < platform::GamepadState::kButtonCount; ++button)
            EXPECT_EQ(a.gamepad.buttons[button], b.gamepad.buttons[button]) << button;
    }
}

TEST(ReplayFileTest, APersonCanWriteAFrameByHand) {
    // Windows line ends and tap= before hold= are both accepted, so neither the editor used nor
    // the order of these fields matters to the reader.
    std::istringstream in("quorvel-replay 1\r\nsize 640 480\r\nframe 0.05 320 240 0 tap=ENTER hold=A,K\r\nend 1\r\n");
    ReplayError error;
    const auto recording = readRecording(in, error);
    ASSERT_TRUE(recording) << error.reason;
    const FrameInput& f = recording->frames[0];
    EXPECT_EQ(f.keys.at(kKeyEnter), KeyState::Tapped);
    EXPECT_EQ(f.keys.at(kKeyA), KeyState::Held);
    EXPECT_EQ(f.keys.at(kKeyK), KeyState::Held);
}

struct BrokenFile {
    const char* what;
    // Holds its own length because one case contains a zero byte, at which a C string would end.
    std::string text;
    int line;  // the line the error names
};

TEST(ReplayFileTest, BrokenFilesAreRefusedWithTheLineThatIsWrong) {
    const std::string head = "quorvel-replay 1\nsize 640 480\n";
    const std::string good = "frame 0.05 320 240 0\n";
    const BrokenFile cases[] = {
        {"empty", "", 1},
        {"not a recording", "P6 640 480\n", 1},
        {"unknown version", "quorvel-replay 2\nsize 640 480\nend 0\n", 1},
        {"version not a number", "quorvel-replay one\n", 1},
        {"truncated, no end", head + good + good, 5},
        {"truncated mid-line", head + good + "frame 0.05 32", 4},
        {"end counts wrong", head + good + "end 2\n", 4},
        {"line after end", head + good + "end 1\n" + good, 5},
        {"frame before size", "quorvel-replay 1\n" + good + "size 640 480\nend 1\n", 2},
        {"size twice", head + "size 640 480\nend 0\n", 3},
        {"size zero", "quorvel-replay 1\nsize 0 480\nend 0\n", 2},
        {"size huge", "quorvel-replay 1\nsize 99999 480\nend 0\n", 2},
        {"no size", "quorvel-replay 1\nend 0\n", 3},
        {"negative dt", head + "frame -0.1 0 0 0\nend 1\n", 3},
        {"dt not a number", head + "frame nan 0 0 0\nend 1\n", 3},
        {"dt of a day", head + "frame 86400 0 0 0\nend 1\n", 3},
        {"mouse not whole", head + "frame 0.1 1.5 0 0\nend 1\n", 3},
        {"fields missing", head + "frame 0.1 0 0\nend 1\n", 3},
        {"unknown key", head + "frame 0.1 0 0 0 hold=SHIFTLOCK\nend 1\n", 3},
        {"key twice", head + "frame 0.1 0 0 0 hold=A tap=A\nend 1\n", 3},
        {"hold twice", head + "frame 0.1 0 0 0 hold=A hold=D\nend 1\n", 3},
        {"pad short", head + "frame 0.1 0 0 0 pad=0,0/000\nend 1\n", 3},
        {"pad axis out of range", head + "frame 0.1 0 0 0 pad=2,0,0,0,-1,-1/000000000000000\nend 1\n", 3},
        {"unknown field", head + "frame 0.1 0 0 0 jump=yes\nend 1\n", 3},
        {"unknown line", head + "wobble\nend 0\n", 3},
        {"binary junk", head + std::string("\x7f\x45\x4c\x46\x01\x00", 6) + "\n", 3},
        {"a very long line", head + "frame 0.1 0 0 0 hold=" + std::string(5000, 'A') + "\nend 1\n", 3},
    };
    for (const BrokenFile& c : cases) {
        std::istringstream in(c.text);
        // Made anew for each case, so a line or reason left from the case before cannot satisfy
        // the checks.
        ReplayError error;
        EXPECT_FALSE(readRecording(in, error)) << c.what;
        EXPECT_EQ(error.line, c.line) << c.what << ": " << error.reason;
        EXPECT_FALSE(error.reason.empty()) << c.what;
        // The reason is printed as part of a one-line message, so it must stay on one line
        // whatever the broken text contains.
        EXPECT_EQ(error.reason.find('\n'), std::string::npos) << c.what << ": one line";
    }
}

// Characters without end, counting how many were taken: /dev/zero, or a
// huge file without a newline.
class EndlessText : public std::streambuf {
public:
    // One filled chunk is handed out again and again, so the stream can run for megabytes without
    // the memory for them.
    explicit EndlessText(char fill) { std::fill(std::begin(chunk_), std::end(chunk_), fill); }
    // Chunks handed out, less what still waits in the current one. After 4097 characters nine
    // chunks are out, 4608 characters, of which 511 are unread: 4608 - 511 = 4097.
    size_t taken() const { return handedOut_ - static_cast<size_t>(egptr() - gptr()); }

protected:
    // Called when the current chunk is used up. It shows the next character without taking it, as
    // streambuf requires, so gptr stays at the start of the chunk and taken() does not count that
    // character yet.
    int_type underflow() override {
        if (handedOut_ >= kGiveUpAfter) return traits_type::eof();  // the old reader would get here
        setg(chunk_, chunk_, chunk_ + sizeof chunk_);
        handedOut_ += sizeof chunk_;
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    // An upper bound of 64 MiB, so a reader without a limit ends in a failed check instead of
    // running forever.
    static constexpr size_t kGiveUpAfter = 64 << 20;
    char chunk_[512];
    size_t handedOut_ = 0;
};

TEST(ReplayFileTest, AnEndlessLineIsRefusedAfterItsFirstCharacterBeyondTheLimit) {
    // A zero byte must count toward the limit like a letter does; neither fill ever brings a
    // newline.
    for (char fill : {'\0', 'A'}) {
        EndlessText text(fill);
        std::istream in(&text);
        ReplayError error;
        EXPECT_FALSE(readRecording(in, error));
        EXPECT_EQ(error.line, 1);
        EXPECT_EQ(error.reason, "line longer than 4096 characters");
        // One character past 4096 has to be read to know that the line is too long, hence 4097 and
        // not 4096.
        EXPECT_LE(text.taken(), 4097u) << "read on past the limit";
    }
    // A line of exactly 4096 characters is still a line, with either line end.
    const std::string comment = "#" + std::string(4095, 'x');
    // With the second line end, 4097 characters come before the newline. The carriage return
    // belongs to the line end and must not push the line over the limit.
    for (const char* end : {"\n", "\r\n"}) {
        std::istringstream in("quorvel-replay 1\n" + comment + end + "size 640 480\nend 0\n");
        ReplayError error;
        EXPECT_TRUE(readRecording(in, error)) << error.line << ": " << error.reason;
    }
}

TEST(ReplayFileTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // The q ends the last hex escape. Text starting with a hex digit, such as a or 1, would be
    // drawn into the escape and needs a split literal.
    std::istringstream in("\xEF\xBB\xBFquorvel-replay 1\r\nsize 640 480\r\nframe 0.05 1 2 0\r\nend 1\r\n");
    ReplayError error;
    const auto recording = readRecording(in, error);
    ASSERT_TRUE(recording) << error.line << ": " << error.reason;
    EXPECT_EQ(recording->frames.size(), 1u);
    // Only there: on any later line it is text the game does not know.
    std::istringstream later("quorvel-replay 1\n\xEF\xBB\xBFsize 640 480\nend 0\n");
    EXPECT_FALSE(readRecording(later, error));
    EXPECT_EQ(error.line, 2);
}

TEST(ReplayFileTest, TheMessageNamesTheFileAndTheLine) {
    testing::ScratchDirectory scratch;
    const auto path = scratch.write("cut.rec", "quorvel-replay 1\nsize 640 480\nframe 0.05 0 0 0\n");
    std::string message;
    EXPECT_FALSE(loadRecording(path.string(), message));
    // rfind with position 0 can match at the start alone, which makes this a test that the message
    // begins with the full path and line.
    EXPECT_EQ(message.rfind(path.string() + ":4: truncated", 0), 0u) << message;

    EXPECT_FALSE(loadRecording((scratch.path() / "missing.rec").string(), message));
    EXPECT_NE(message.find("missing.rec: cannot be read"), std::string::npos) << message;
}

// A folder used to end in an uncaught "Is a directory" from the stream, a
// FIFO in a wait for a writer: both are refused by name, as a file no one
// can read is.
TEST(ReplayFileTest, OnlyARegularFileIsReadAndNothingIsThrown) {
    testing::ScratchDirectory scratch;
    const auto fifo = scratch.path() / "pipe.rec";
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and no one
    // does here: a reader that opens it plainly would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* kind;
    };
    const Case cases[] = {{scratch.path().string(), "a folder"}, {fifo.string(), "a FIFO"}, {"/dev/zero", "a character device"}};
    for (const Case& c : cases) {
        std::string message;
        // Declared outside the macro so that the checks after it can see the result; if the call
        // threw, it would still be empty.
        std::optional<Recording> recording;
        EXPECT_NO_THROW(recording = loadRecording(c.path, message)) << c.path;
        EXPECT_FALSE(recording) << c.path;
        EXPECT_EQ(message, c.path + ": cannot be read (" + c.kind + ", not a regular file)");
    }
}

TEST(ReplayFileTest, TheWriterLeavesAFileTheReaderTakes) {
    testing::ScratchDirectory scratch;
    const std::string path = (scratch.path() / "run.rec").string();
    std::string message;
    {
        // The block ends the writer's life before the file is read back, and close() has already
        // reported whether all the text got out.
        RecordingWriter writer;
        ASSERT_TRUE(writer.open(path, 1024, 768, message)) << message;
        writer.frameFinished(busyFrame());
        writer.frameFinished(FrameInput{});
        EXPECT_TRUE(writer.close());
    }
    const auto recording = loadRecording(path, message);
    ASSERT_TRUE(recording) << message;
    EXPECT_EQ(recording->width, 1024);
    EXPECT_EQ(recording->frames.size(), 2u);

    RecordingWriter nowhere;
    // open() does not make missing folders; it fails at once and explains itself in message.
    EXPECT_FALSE(nowhere.open((scratch.path() / "no/such/folder/run.rec").string(), 1, 1, message));
    EXPECT_NE(message.find("cannot be written"), std::string::npos);

    // A full device takes the header into the buffer and fails later: the
    // writer says so when it closes.
    RecordingWriter full;
    ASSERT_TRUE(full.open("/dev/full", 640, 480, message)) << message;
    // The loop looks at no result, so a write that fails on the way has to be remembered by the
    // writer until close() reports it.
    for (int i = 0; i < 200; ++i) full.frameFinished(busyFrame());
    EXPECT_FALSE(full.close());
}

// The same frames take two routes, one through the writer to disk and one through recordingText()
// in memory. Comparing the bytes keeps the two from drifting apart in header, frame lines or end
// line.
TEST(ReplayFileTest, AWholeRecordingAsTextIsWhatTheWriterLeaves) {
    testing::ScratchDirectory scratch;
    const std::string path = (scratch.path() / "run.rec").string();
    Recording recording;
    recording.width = 320, recording.height = 200;
    recording.frames = {busyFrame(), FrameInput{}};
    std::string message;
    {
        RecordingWriter writer;
        ASSERT_TRUE(writer.open(path, 320, 200, message)) << message;
        for (const FrameInput& frame : recording.frames) writer.frameFinished(frame);
        ASSERT_TRUE(writer.close());
    }
    EXPECT_EQ(testing::readFile(path), recordingText(recording));
}

TEST(KeyNamesTest, EveryCodeTheGameKnowsHasANameThatReadsBack) {
    // The range is walked without gaps, so codes with no everyday key name also need a name that
    // is unique and reads back to the same code.
    for (int code = 0; code < 400; ++code) {
        const std::string name = platform::keyName(code);
        // These characters separate the parts of a frame line: spaces between fields, = after a
        // field's name, commas between keys and / inside the pad field. A key name containing one
        // would split in the wrong place.
        EXPECT_EQ(name.find_first_of(", =/"), std::string::npos) << code << " " << name;
        // keyCode() gives an empty result for a name it does not know, and that equals no code.
        EXPECT_EQ(platform::keyCode(name), code) << name;
    }
    EXPECT_EQ(platform::keyName(kKeyEnter), "ENTER");
    EXPECT_EQ(platform::keyName(kKeySpace), "SPACE");
    EXPECT_EQ(platform::keyName(kKeyF9), "F9");
    EXPECT_EQ(platform::keyName(kKeyEsc), "ESC");
    EXPECT_FALSE(platform::keyCode("#12a"));
    EXPECT_FALSE(platform::keyCode("a")) << "names are upper case";
}

}  // namespace
}  // namespace quorvel::app
