/*
 * Loads the records and the best jump from disk, saves text through the atomic save and prints the
 * table of best jumps. Each load reads the whole file and then parses it; a file that does not
 * parse goes through setAside, while one that cannot be read is only reported and left in place.
 * Whether the table may be written again travels back in LoadedResults::usable. The time passed in
 * serves to name files moved aside.
 */
#include "app/data/RecordsStore.h"

#include <sstream>

#include "app/data/RecordsFile.h"
#include "app/data/RecordsTable.h"
#include "app/demo/ReplayFile.h"
#include "platform/PlayerFolders.h"
#include "platform/SaveFile.h"

namespace quorvel::app {

namespace {

// A recording of a long jump is large; a day of frames still fits.
constexpr std::size_t kLargestBestJumpBytes = 256u << 20;

// Moves a damaged file aside and says so in one line; false when it could
// not be moved (it stays where it is, untouched).
bool setAside(const std::filesystem::path& file, int line, const std::string& reason, const char* consequence,
              std::time_t now, std::FILE* err) {
    std::string error;
    const std::filesystem::path moved = platform::moveAside(file, now, error);
    // An empty path is how moveAside's failure shows; the message then adds its error.
    if (moved.empty()) {
        std::fprintf(err, "quorvel: %s line %d: %s; %s; it could not be moved aside (%s)\n", file.c_str(), line,
                     reason.c_str(), consequence, error.c_str());
        return false;
    }
    std::fprintf(err, "quorvel: %s line %d: %s; moved it aside to %s; %s\n", file.c_str(), line, reason.c_str(),
                 moved.c_str(), consequence);
    return true;
}

}  // namespace

LoadedResults loadResults(const std::filesystem::path& file, std::time_t now, std::FILE* err) {
    LoadedResults loaded;
    std::string text, error;
    bool missing = false;
    if (!platform::readWholeFile(file, text, missing, error)) {
        // A missing file is the normal first run: the table is empty and stays usable, so a new
        // one may be written. A file that is there but unreadable clears usable below.
        if (missing) return loaded;
        std::fprintf(err, "quorvel: %s; results are kept for this run only\n", error.c_str());
        loaded.usable = false;
        return loaded;
    }
    RecordsError damage;
    if (auto results = parseRecords(text, damage)) {
        loaded.results = std::move(*results);
        return loaded;
    }
    // Once the damaged file is out of the way a new table can take its place; if it could not be
    // moved, usable turns false so that it is not overwritten.
    loaded.usable = setAside(file, damage.line, damage.reason, "starting a new table", now, err);
    return loaded;
}

std::optional<GhostTrack> loadBestJump(const RecordFiles& files, std::time_t now, std::FILE* err) {
    std::string text, error;
    bool missing = false;
    if (!platform::readWholeFile(files.bestRecording(), text, missing, error, kLargestBestJumpBytes)) {
        if (!missing) std::fprintf(err, "quorvel: %s; the ghost is off\n", error.c_str());
        return std::nullopt;
    }
    std::istringstream in(text);
    ReplayError damage;
    const auto recording = readRecording(in, damage);
    if (!recording || recording->frames.empty()) {
        if (recording) damage = {0, "holds no frames"};
        setAside(files.bestRecording(), damage.line, damage.reason, "the ghost is off", now, err);
        return std::nullopt;
    }
    if (!platform::readWholeFile(files.bestTrack(), text, missing, error, kLargestBestJumpBytes)) {
        if (!missing) std::fprintf(err, "quorvel: %s; the ghost is off\n", error.c_str());
        return std::nullopt;
    }
    RecordsError trackDamage;
    auto track = parseTrack(text, trackDamage);
    // The result of the move does not matter here: track is empty either way, and that turns the
    // ghost off.
    if (!track) setAside(files.bestTrack(), trackDamage.line, trackDamage.reason, "the ghost is off", now, err);
    return track;
}

int printBestJumps(std::FILE* out, std::FILE* err) {
    const auto folder = platform::dataFolder();
    if (!folder) {
        std::fprintf(err, "quorvel: no data folder (neither XDG_DATA_HOME nor HOME is set)\n");
        // Without a folder the empty table's sentence is still printed, and the return value stays
        // 0.
        std::fputs(bestJumpsTable({}).c_str(), out);
        return 0;
    }
    const RecordFiles files{*folder};
    const LoadedResults loaded = loadResults(files.records(), std::time(nullptr), err);
    std::fprintf(out, "Best jumps in %s\n", files.records().c_str());
    std::fputs(bestJumpsTable(loaded.results).c_str(), out);
    return 0;
}

bool saveRecordsFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    const platform::SaveResult result = platform::saveFileAtomically(file, text);
    error = result.error;
    return result.saved;
}

std::string bestRecordingText(int width, int height, const std::string& frameLines, long frames,
                              const std::string& resultLine, const std::string& summaryLine) {
    std::string jump = resultLine;
    // The result line goes into a comment of the recording with its tabs as spaces. It and
    // summaryLine must each be a single line, because text after a newline would no longer start
    // with "#".
    for (char& c : jump)
        if (c == '\t') c = ' ';
    std::ostringstream text;
    // frameLines must end with a newline unless it is empty, or "end" would run on from the last
    // frame's line.
    text << "quorvel-replay " << kReplayVersion << "\n"
         << "# the best jump in records.txt: " << jump << "\n"
         << "# its replay ends with this line:\n"
         << "# " << summaryLine << "\n"
         << "size " << width << " " << height << "\n"
         << frameLines << "end " << frames << "\n";
    return text.str();
}

}  // namespace quorvel::app
