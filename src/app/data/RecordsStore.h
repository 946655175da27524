// The records on disk, in the player's data folder ($XDG_DATA_HOME/quorvel):
// records.txt (the results), best.rec (the best jump's input, a recording
// --replay plays) and best.track (its track, for the ghost).
//
// Reading never loses a file: one that is damaged is moved aside to
// NAME.damaged-YYYYMMDDTHHMMSSZ and named, with the line and the reason, in
// one line on the error stream, and the game starts afresh without it.
// Writing goes through the one atomic save (platform/SaveFile.h), so a
// process killed at any moment leaves the old file or the new one, whole.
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
// when either is missing or damaged (the damaged one is moved aside).
std::optional<GhostTrack> loadBestJump(const RecordFiles& files, std::time_t now, std::FILE* err);

// The atomic save; false, with the reason, when it failed.
bool saveRecordsFile(const std::filesystem::path& file, const std::string& text, std::string& error);

// quorvel --records: the ten best jumps in the player's data folder, on out;
// a damaged table is moved aside as when the game reads it. Returns 0.
int printBestJumps(std::FILE* out, std::FILE* err);

// The text of best.rec: a recording in the --replay format whose comments
// name the jump and the summary line its replay prints.
std::string bestRecordingText(int width, int height, const std::string& frameLines, long frames,
                              const std::string& resultLine, const std::string& summaryLine);

}  // namespace quorvel::app
