/*
 * Loads and extends the player's jump files while another game may be changing them. loadResults
 * and loadBestJump read without the lock and take it only to move a damaged file aside; addResult
 * and writeBestJump take it first and read records.txt again under it. A jump must go through
 * addResult before writeBestJump, which writes only when the best line of the saved table is the
 * track's own. Failures come back as return values, not exceptions, and the one-line messages go
 * to the stream the caller passes.
 */
#include "app/data/RecordsStore.h"

#include <cstring>
#include <exception>
#include <istream>
#include <sstream>

#include "app/data/RecordsFile.h"
#include "app/data/RecordsTable.h"
#include "app/data/ReplayFile.h"
#include "platform/PlayerFolders.h"
#include "platform/ReadFile.h"
#include "platform/SaveFile.h"
#include "platform/SaveLock.h"

namespace quorvel::app {

namespace {

// A recording of a long jump is large; a day of frames still fits.
constexpr std::size_t kLargestBestJumpBytes = 256u << 20;
// A damaged table that another game replaces while it is read is read
// again, this many times at most.
constexpr int kLoadAttempts = 3;

const char* kForThisRun = "results are kept for this run only";

// Changed prints nothing and makes loadResults read again. loadBestJump ignores the answer, as it
// goes without the ghost in each case.
enum class Aside { Moved, Changed, Kept };

// Moves a damaged file aside, under the folder's lock, if it is still the
// version that was found damaged (another game may have replaced it since),
// and says so in one line. Kept: it could not be moved and stays as it is.
Aside setAside(const std::filesystem::path& file, const platform::FileIdentity& damaged, int line,
               const std::string& reason, const char* consequence, std::time_t now, std::FILE* err) {
    // The lock is held across both the identity check and the move, so the file cannot be swapped
    // between them by a game that honours it. The error starts as the lock's and is passed on to
    // moveAside, so the last message can name the step that failed.
    const platform::SaveLock lock(file.parent_path());
    std::string error = lock.error();
    if (lock.held()) {
        const auto current = platform::identityOf(file);
        // A file that has vanished counts as changed too. Without this comparison, a good table
        // just saved by another game could be moved aside for the damage of the one before it.
        if (!current || !(*current == damaged)) return Aside::Changed;
        const std::filesystem::path moved = platform::moveAside(file, now, error);
        if (!moved.empty()) {
            std::fprintf(err, "quorvel: %s line %d: %s; moved it aside to %s; %s\n", file.c_str(), line,
                         reason.c_str(), moved.c_str(), consequence);
            return Aside::Moved;
        }
    }
    std::fprintf(err, "quorvel: %s line %d: %s; %s; it could not be moved aside (%s)\n", file.c_str(), line,
                 reason.c_str(), consequence, error.c_str());
    return Aside::Kept;
}

// The same, for a file found damaged while the lock is held.
bool setAsideHeld(const std::filesystem::path& file, int line, const std::string& reason, const char* consequence,
                  std::time_t now, std::FILE* err) {
    // No identity check is needed, because the caller has held the lock since before it read the
    // file. Calling setAside here would ask for that same lock a second time.
    std::string error;
    const std::filesystem::path moved = platform::moveAside(file, now, error);
    if (moved.empty()) {
        std::fprintf(err, "quorvel: %s line %d: %s; it could not be moved aside (%s); %s\n", file.c_str(), line,
                     reason.c_str(), error.c_str(), kForThisRun);
        return false;
    }
    std::fprintf(err, "quorvel: %s line %d: %s; moved it aside to %s; %s\n", file.c_str(), line, reason.c_str(),
                 moved.c_str(), consequence);
    return true;
}

// Prints the failure itself, so callers must not report it again; addResult passes an empty reason
// for that.
bool saved(const std::filesystem::path& file, const std::string& text, std::FILE* err) {
    const platform::SaveResult result = platform::saveFileAtomically(file, text);
    if (!result.saved) std::fprintf(err, "quorvel: %s; %s\n", result.error.c_str(), kForThisRun);
    return result.saved;
}

}  // namespace

LoadedResults loadResults(const std::filesystem::path& file, std::time_t now, std::FILE* err) {
    LoadedResults loaded;
    // Only a Changed answer leads to another round; every other path returns from inside the loop.
    for (int attempt = 0; attempt < kLoadAttempts; ++attempt) {
        std::string text, error;
        bool missing = false;
        platform::FileIdentity identity;
        if (!platform::readWholeFile(file, text, missing, error, 16u << 20, &identity)) {
            // With no file, usable stays true: there is nothing to overwrite, and the first result
            // creates the table.
            if (missing) return loaded;
            std::fprintf(err, "quorvel: %s; %s\n", error.c_str(), kForThisRun);
            loaded.usable = false;
            return loaded;
        }
        RecordsError damage;
        if (auto results = parseRecords(text, damage)) {
            loaded.results = std::move(*results);
            return loaded;
        }
        const Aside aside = setAside(file, identity, damage.line, damage.reason, "starting a new table", now, err);
        if (aside != Aside::Changed) {
            // After a move the name is free for a new table. If the damaged file had to stay,
            // usable turns false so that it is not written over.
            loaded.usable = aside == Aside::Moved;
            return loaded;
        }
    }
    std::fprintf(err, "quorvel: %s keeps changing while it is read; %s\n", file.c_str(), kForThisRun);
    loaded.usable = false;
    return loaded;
}

std::optional<GhostTrack> loadBestJump(const RecordFiles& files, std::time_t now, std::FILE* err) {
    // The recording is only checked to be whole: read as a stream, never held.
    {
        platform::RegularFile recording;
        std::string reason;
        bool missing = false;
        if (!recording.open(files.bestRecording(), reason, missing)) {
            if (!missing)
                std::fprintf(err, "quorvel: %s; the ghost is off\n",
                             platform::cannotRead(files.bestRecording(), reason).c_str());
            return std::nullopt;
        }
        if (recording.size() > kLargestBestJumpBytes) {
            std::fprintf(err, "quorvel: %s; the ghost is off\n",
                         platform::cannotRead(files.bestRecording(), "larger than 256 MB").c_str());
            return std::nullopt;
        }
        std::istream in(&recording);
        ReplayError damage;
        std::optional<Recording> read;
        try {
            read = readRecording(in, damage);
        } catch (const std::exception& thrown) {
            std::fprintf(err, "quorvel: %s; the ghost is off\n",
                         platform::cannotRead(files.bestRecording(), thrown.what()).c_str());
            return std::nullopt;
        }
        // This comes before the damage check because a failed read can look like a recording cut
        // short, and a sound file would then be moved aside as damaged.
        if (recording.readError()) {
            std::fprintf(err, "quorvel: %s; the ghost is off\n",
                         platform::cannotRead(files.bestRecording(), std::strerror(recording.readError())).c_str());
            return std::nullopt;
        }
        if (!read || read->frames.empty()) {
            if (read) damage = {0, "holds no frames"};
            setAside(files.bestRecording(), recording.identity(), damage.line, damage.reason, "the ghost is off", now,
                     err);
            return std::nullopt;
        }
    }
    std::string text, error;
    bool missing = false;
    platform::FileIdentity identity;
    // The limit is 1000000 points of 114 bytes plus 4096, or 114004096 bytes. A file that fails
    // here is reported but left in place; only one that was read and did not parse is moved aside.
    if (!platform::readWholeFile(files.bestTrack(), text, missing, error, kLargestTrackBytes, &identity)) {
        if (!missing) std::fprintf(err, "quorvel: %s; the ghost is off\n", error.c_str());
        return std::nullopt;
    }
    RecordsError trackDamage;
    auto track = parseTrack(text, trackDamage);
    if (!track)
        setAside(files.bestTrack(), identity, trackDamage.line, trackDamage.reason, "the ghost is off", now, err);
    return track;
}

bool addResult(const RecordFiles& files, const JumpResult& result, std::vector<JumpResult>& table, std::time_t now,
               std::FILE* err) {
    // Always answers false, so each failure can be returned in one step; an empty reason means the
    // line has already been printed.
    auto forThisRun = [&](const std::string& why) {
        if (!why.empty()) std::fprintf(err, "quorvel: %s; %s\n", why.c_str(), kForThisRun);
        return false;
    };
    const platform::SaveLock lock(files.folder);
    if (!lock.held()) return forThisRun(lock.error());

    // The table as it is now: another game may have added to it since.
    std::vector<JumpResult> current;
    std::string text, error;
    bool missing = false;
    if (platform::readWholeFile(files.records(), text, missing, error)) {
        RecordsError damage;
        if (auto results = parseRecords(text, damage)) {
            current = std::move(*results);
        } else {
            if (!setAsideHeld(files.records(), damage.line, damage.reason,
                              "writing the table this game read, with this jump", now, err))
                return forThisRun("");
            // The damaged file is out of the way by now, so the table in memory becomes the base
            // for the new one.
            current = table;
        }
    } else if (!missing) {
        // A missing file is no failure: current stays empty and the new file begins with this
        // jump.
        return forThisRun(error);
    }
    current.push_back(result);
    keepNewest(current);
    if (!saved(files.records(), recordsText(current), err)) return forThisRun("");
    // The caller's table is replaced only after the save, so a failure on any path above leaves it
    // untouched.
    table = std::move(current);
    return true;
}

BestJumpSave writeBestJump(const RecordFiles& files, const std::string& recordingText, const GhostTrack& track,
                           std::FILE* err) {
    const platform::SaveLock lock(files.folder);
    if (!lock.held()) {
        std::fprintf(err, "quorvel: %s; %s\n", lock.error().c_str(), kForThisRun);
        return BestJumpSave::Failed;
    }
    // Only the table's best jump as it is now owns the best files.
    std::string text, error;
    bool missing = false;
    if (!platform::readWholeFile(files.records(), text, missing, error)) return BestJumpSave::NotTheBest;
    RecordsError damage;
    const auto results = parseRecords(text, damage);
    // The jumps are compared as written lines because the file rounds: an altitude of 1504.34 is
    // stored as 1504.3, so comparing the numbers themselves could miss the same jump. The empty
    // check must come before front().
    if (!results || results->empty() || resultLine((*results)[rankingOrder(*results).front()]) != track.resultLine)
        return BestJumpSave::NotTheBest;
    // The recording first: the ghost shows only once the track matches the table.
    if (!saved(files.bestRecording(), recordingText, err) || !saved(files.bestTrack(), trackText(track), err))
        return BestJumpSave::Failed;
    // Both saves have succeeded here. Had only the second failed, the new recording would stand
    // beside the older track, whose result line is not the table's best.
    return BestJumpSave::Written;
}

int printBestJumps(std::FILE* out, std::FILE* err) {
    const auto folder = platform::dataFolder();
    if (!folder) {
        std::fprintf(err, "quorvel: no data folder (neither XDG_DATA_HOME nor HOME is set)\n");
        // Without a folder the table is still printed, with no jumps in it, and the answer stays
        // 0.
        std::fputs(bestJumpsTable({}).c_str(), out);
        return 0;
    }
    const RecordFiles files{*folder};
    // An unusable table comes back with no results, so usable need not be looked at: this path
    // adds nothing to the file.
    const LoadedResults loaded = loadResults(files.records(), std::time(nullptr), err);
    std::fprintf(out, "Best jumps in %s\n", files.records().c_str());
    std::fputs(bestJumpsTable(loaded.results).c_str(), out);
    return 0;
}

std::string bestRecordingText(int width, int height, const std::string& frameLines, long frames,
                              const std::string& resultLine, const std::string& summaryLine) {
    std::string jump = resultLine;
    for (char& c : jump)
        if (c == '\t') c = ' ';
    std::ostringstream text;
    // frameLines has to bring its own final newline, since "end" follows it directly. The result
    // and summary lines must hold no line break, or their remainder would fall outside the
    // comment.
    text << "quorvel-replay " << kReplayVersion << "\n"
         << "# the best jump in records.txt: " << jump << "\n"
         << "# its replay ends with this line:\n"
         << "# " << summaryLine << "\n"
         << "size " << width << " " << height << "\n"
         << frameLines << "end " << frames << "\n";
    return text.str();
}

}  // namespace quorvel::app
