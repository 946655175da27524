// The records on disk, in the player's data folder ($XDG_DATA_HOME/quorvel):
// records.txt (the results), best.rec (the best jump's input, a recording
// --replay plays) and best.track (its track, for the ghost).
//
// Reading goes through the one reader (platform/ReadFile.h: regular files
// only, never waiting, within a size) and never loses a file: one that is
// damaged is moved aside to NAME.damaged-YYYYMMDDTHHMMSSZ and named, with the
// line and the reason, in one line on the error stream, and the game starts
// afresh without it.
//
// Two games may share the folder. Every change to it (a result added, a best
// jump written, a damaged file moved aside) happens under the folder's lock
// (platform/SaveLock.h) on the file as it is then: a result is added to the
// table as the other game left it, and the best files are written only by
// the jump that is the table's best at that moment. Writing goes through the
// one atomic save (platform/SaveFile.h), so a process killed at any moment
// leaves the old file or the new one, whole. A lock not had within a second
// is one line, and from then on the run's results are kept for the run only.
#pragma once

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/data/GhostTrack.h"
#include "app/data/JumpResult.h"

namespace quorvel::app {

struct RecordFiles {
    std::filesystem::path folder;

    std::filesystem::path records() const { return folder / "records.txt"; }
    std::filesystem::path bestRecording() const { return folder / "best.rec"; }
    std::filesystem::path bestTrack() const { return folder / "best.track"; }
};

// What reading the table found. usable is false when the file is there but
// could be neither read nor moved aside: it must not be overwritten then.
struct LoadedResults {
    std::vector<JumpResult> results;
    bool usable = true;
};

// Reads records.txt; a missing file is an empty table.
LoadedResults loadResults(const std::filesystem::path& file, std::time_t now, std::FILE* err);

// Reads best.track and checks that best.rec is a whole recording. Nothing
// when either is missing or damaged (the damaged one is moved aside) or
// larger than the game writes.
std::optional<GhostTrack> loadBestJump(const RecordFiles& files, std::time_t now, std::FILE* err);

// Adds a finished jump's result to records.txt as it is now, under the
// folder's lock; table becomes the table written. When it cannot be written
// (one line on err), table is left as it was and the answer is false.
bool addResult(const RecordFiles& files, const JumpResult& result, std::vector<JumpResult>& table, std::time_t now,
               std::FILE* err);

enum class BestJumpSave {
    Written,     // best.rec and best.track are this jump's
    NotTheBest,  // another game's jump is the table's best now: nothing written
    Failed,      // one line on err; nothing more should be written this run
};

// Writes best.rec (recordingText) and then best.track for the jump of
// track.resultLine, under the folder's lock, if that jump is the best in
// records.txt as it is now.
BestJumpSave writeBestJump(const RecordFiles& files, const std::string& recordingText, const GhostTrack& track,
                           std::FILE* err);

// quorvel --records: the ten best jumps in the player's data folder, on out;
// a damaged table is moved aside as when the game reads it. Returns 0.
int printBestJumps(std::FILE* out, std::FILE* err);

// The text of best.rec: a recording in the --replay format whose comments
// name the jump and the summary line its replay prints.
std::string bestRecordingText(int width, int height, const std::string& frameLines, long frames,
                              const std::string& resultLine, const std::string& summaryLine);

}  // namespace quorvel::app
