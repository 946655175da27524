// RecordKeeper: the records of one run of the game. It watches every jump
// from Enter on the home screen to its end, keeps the jump's input (in the
// recording format, as --record writes it) and its track in memory, and when
// the jump ends turns it into a result: the table in records.txt gains a
// line, the end screen learns the score, the rank and the best so far, and
// a new best is written as best.rec and best.track and becomes the ghost of
// the next jump.
//
// It reads only the game state the rules have already decided, at the end
// of each pass, and gets the frames as a FrameSink, so it cannot change what
// happens in a jump. A replay keeps no result; it may still show the ghost.
//
// The frames of a round start with the pass after the play-again pass (the
// world is set up anew in that pass, as at a start), and the frame clock
// starts again at 0 there, so best.rec replays any round the way it was
// played, from a fresh start of the game.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/data/GhostTrack.h"
#include "app/data/JumpResult.h"
#include "app/data/RecordsStore.h"
#include "app/data/RecordsTable.h"
#include "platform/FrameInput.h"

namespace quorvel::app {

struct GameState;

// How a jump that has just ended ended (the game over screen wins over the
// win screen, as on screen).
Outcome outcomeOf(const GameState& state);

class RecordKeeper final : public platform::FrameSink {
public:
    // keepsResults is false for a replay. err gets the one-line reports.
    RecordKeeper(Jumper jumper, bool keepsResults, bool ghostShown, std::FILE* err = stderr);

    // Reads the table and the best jump from the data folder, making the
    // folder when results are kept. Without a folder, or when it cannot be
    // made, one line says so and only this run's results are kept.
    void open(const std::optional<std::filesystem::path>& folder);

    // Another sink (a --record file) that gets every frame as well; not owned.
    void forwardFramesTo(platform::FrameSink* sink) { forward_ = sink; }
    void frameFinished(const platform::FrameInput& frame) override;

    // Play again was asked for in this pass.
    void roundStarted();
    // Every pass once its other rules have all run (after the altitude
    // rules); dt is the pass's.
    void passFinished(const GameState& state, double dt);

    // --- The ghost ---
    bool ghostShown() const { return ghostShown_; }
    // G: shows or hides the ghost; the option line to draw this pass, or "".
    std::string ghostOptionLine(bool tapped, double dt);
    // Where to draw the ghost this pass: only during a jump, with the ghost
    // shown and a best jump that reached this altitude.
    std::optional<TrackPoint> ghostPoint(const GameState& state) const;
    void setGhost(std::optional<GhostTrack> ghost) { ghost_ = std::move(ghost); }

    // The last finished jump's place in the table, until the next round.
    const std::optional<Standing>& standing() const { return standing_; }
    const std::vector<JumpResult>& results() const { return results_; }

private:
    void finishJump(const GameState& state);
    void saveBestJump();

    Jumper jumper_;
    bool keepsResults_;
    bool ghostShown_;
    double ghostMessageTime_ = 1.0;  // seconds the G line has shown; from 1 nothing shows
    std::FILE* err_;                 // not owned
    std::optional<RecordFiles> files_;  // none: nothing is written
    std::vector<JumpResult> results_;
    std::optional<GhostTrack> ghost_;
    std::optional<Standing> standing_;
    platform::FrameSink* forward_ = nullptr;  // not owned

    // --- The jump under way ---
    bool started_ = false;  // Enter was tapped on the home screen
    bool ended_ = false;
    double fallSeconds_ = 0;
    std::vector<TrackPoint> track_;
    std::string frameLines_;  // the round's frames, one recording line each
    long frames_ = 0;
    bool recording_ = true;   // until the end frame, or until the jump grows too long to keep
    bool dropNextFrame_ = false;  // the play-again pass belongs to the round before
    int width_ = 0, height_ = 0;
    std::optional<GhostTrack> newBest_;  // waiting for the end frame to be written
    std::string newBestSummary_;
};

// The run's keeper, set while the game runs; null without one (tests).
extern RecordKeeper* recordKeeper;

// Makes a keeper the run's for as long as it lives.
class RecordKeeperScope {
public:
    explicit RecordKeeperScope(RecordKeeper& keeper) { recordKeeper = &keeper; }
    ~RecordKeeperScope() { recordKeeper = nullptr; }
    RecordKeeperScope(const RecordKeeperScope&) = delete;
    RecordKeeperScope& operator=(const RecordKeeperScope&) = delete;
};

}  // namespace quorvel::app
