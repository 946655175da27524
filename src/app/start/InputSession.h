// Where a run's frames come from and go to: plain play, or what the command
// line asks beyond it: the autopilot demo (--demo), pictures (--screenshots
// DIR), recording (--record FILE), replay (--replay FILE) and the time demo
// (--timedemo).
//
// The session puts a FrameInputBackend in front of the real display with
// the right source of frames (the live keyboard, the autopilot or the
// recording); the main loop reads every pass's input from it. The records
// keeper, when there is one, gets every frame, so that every jump's input
// is kept in memory (RecordKeeper.h), and a --record writer gets them from
// the keeper.
//
// The session's order in a run: prepare (before anything is asked or
// opened; a bad file ends the run with status 2), install, then start right
// before the first frame, finish after the last (the summary line, the time
// demo's figures, the contact sheet), and uninstall at the very end.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/start/LaunchOptions.h"
#include "app/data/ReplayFile.h"
#include "app/demo/Screenshots.h"
#include "platform/FrameInputBackend.h"

namespace quorvel::app {

class RecordKeeper;

class InputSession {
public:
    // keeper, when given, gets every frame (and passes them on to the
    // recording); not owned.
    explicit InputSession(const LaunchOptions& options, RecordKeeper* keeper = nullptr)
        : options_(options), keeper_(keeper) {}
    ~InputSession();
    InputSession(const InputSession&) = delete;
    InputSession& operator=(const InputSession&) = delete;

    // Whether the keys come from a demo or a replay, which play the actions'
    // standard keys, rather than from the player's keyboard and bindings.
    bool drivesKeys() const { return options_.demo || !options_.replayFile.empty(); }
    // Reads the recording to replay and makes the pictures' folder; false,
    // with a one-line message, when that fails.
    bool prepare(std::string& message);
    // The window size a replay was recorded at.
    std::optional<int> replayWidth() const { return recording_ ? std::optional<int>(recording_->width) : std::nullopt; }
    std::optional<int> replayHeight() const { return recording_ ? std::optional<int>(recording_->height) : std::nullopt; }

    // Puts the session's backend in front of the current one.
    void install();
    // Opens the recording (the window size is known by now); false, with a
    // message, when it cannot be written.
    bool openRecording(int width, int height, std::string& message);
    // Right before the first frame.
    void start();
    // Right after the last frame, with the world still standing: prints the
    // time demo's figures and the summary line, writes the contact sheet.
    // False when the recording, a picture or the contact sheet could not be
    // written (each said on standard error in one line).
    bool finish();
    // Puts the previous backend back.
    void uninstall();

    platform::FrameInputBackend* backend() { return framed_.get(); }

private:
    LaunchOptions options_;
    std::optional<Recording> recording_;
    std::unique_ptr<platform::FrameSource> source_;
    std::unique_ptr<RecordingWriter> writer_;
    std::unique_ptr<Screenshots> screenshots_;
    std::unique_ptr<platform::FrameInputBackend> framed_;
    platform::Backend* previous_ = nullptr;  // not owned
    RecordKeeper* keeper_ = nullptr;  // not owned
    std::chrono::steady_clock::time_point started_;
};

}  // namespace quorvel::app
