#include "app/frame/RecordKeeper.h"

#include <ctime>

#include "app/data/RecordsFile.h"
#include "app/data/ReplayFile.h"
#include "app/frame/RunSummary.h"
#include "app/frame/EndReason.h"
#include "app/input/KeyBindings.h"
#include "scene/Astronaut.h"
#include "platform/SaveFile.h"
#include "app/state/GameState.h"

namespace quorvel::app {

RecordKeeper* recordKeeper = nullptr;

namespace {
constexpr double kMessageSeconds = 1.0;
// About 40 MB of recording; a jump longer than this is counted but its
// input is not kept.
constexpr long kMostFramesKept = static_cast<long>(kMostTrackPoints);
}  // namespace

Outcome outcomeOf(const GameState& g) {
    const std::optional<EndReason> reason = endReasonOf(g);
    return reason ? outcomeFor(*reason) : Outcome::Won;
}

RecordKeeper::RecordKeeper(Jumper jumper, bool keepsResults, bool ghostShown, std::FILE* err)
    : jumper_(jumper), keepsResults_(keepsResults), ghostShown_(ghostShown), err_(err) {}

// With keepsResults_ false the existing results and ghost are still read, but no folder is made
// and files_ stays empty, so nothing is written.
void RecordKeeper::open(const std::optional<std::filesystem::path>& folder) {
    const std::time_t now = std::time(nullptr);
    if (!folder) {
        if (keepsResults_)
            std::fprintf(err_, "quorvel: no data folder (neither XDG_DATA_HOME nor HOME is set); results are kept "
                               "for this run only\n");
        return;
    }
    const RecordFiles files{*folder};
    if (keepsResults_) {
        const std::string problem = platform::makeFolder(*folder);
        if (!problem.empty()) {
            std::fprintf(err_, "quorvel: %s; results are kept for this run only\n", problem.c_str());
            return;
        }
    }
    LoadedResults loaded = loadResults(files.records(), now, err_);
    results_ = std::move(loaded.results);
    if (loaded.usable && keepsResults_) files_ = files;
    // The ghost is the table's best jump: a track of any other jump stays off.
    std::optional<GhostTrack> best = loadBestJump(files, now, err_);
    // The empty test must come first, since front() needs at least one ranked result.
    if (best && !results_.empty() && best->resultLine == resultLine(results_[rankingOrder(results_).front()]))
        ghost_ = std::move(best);
}

void RecordKeeper::frameFinished(const platform::FrameInput& played) {
    // Kept and recorded by action, so a player's own keys replay anywhere.
    platform::FrameInput frame = played;
    // Rebuilt from nothing, so a key whose action the player moved elsewhere drops out of the
    // frame.
    frame.keys.clear();
    for (const auto& [key, state] : played.keys)
        if (const std::optional<int> action = actionKeyFor(key)) frame.keys[*action] = state;
    // Forwarding comes before the tests below, so the sink behind this one gets every frame,
    // including those not kept here.
    if (forward_) forward_->frameFinished(frame);
    // roundStarted sets this from within a pass, so the next frame to finish is the one that asked
    // for the round and not part of it.
    if (dropNextFrame_) {
        dropNextFrame_ = false;
        return;
    }
    if (!keepsResults_ || !recording_) return;
    if (frames_ >= kMostFramesKept) {
        recording_ = false;
        // A new best still waiting for its end frame is dropped as well, because its input would
        // be incomplete.
        newBest_.reset();
        return;
    }
    frameLines_ += frameLine(frame);
    frameLines_ += '\n';
    ++frames_;
    if (ended_) {
        recording_ = false;  // that was the end frame
        saveBestJump();
    }
}

void RecordKeeper::roundStarted() {
    // The ghost changes only between rounds. A moved-from optional still counts as filled, so the
    // reset after this line is needed.
    if (newBest_) ghost_ = std::move(newBest_);
    newBest_.reset();
    standing_.reset();
    started_ = ended_ = false;
    fallSeconds_ = 0;
    track_.clear();
    frameLines_.clear();
    frames_ = 0;
    recording_ = true;
    dropNextFrame_ = true;
    // Zero marks the size as not yet known; the first pass of the round that passFinished handles
    // fills it in.
    width_ = height_ = 0;
}

void RecordKeeper::passFinished(const GameState& g, double dt) {
    if (!keepsResults_ || ended_) return;
    if (width_ == 0) width_ = g.windowWidth, height_ = g.windowHeight;
    // Passes on the home screen add no time and no track points, though frameFinished still keeps
    // their input.
    if (!started_ && g.homeScreen) return;
    // The jump's time runs from the pass after Enter, and stands still while paused.
    if (started_ && !g.options.paused) fallSeconds_ += dt;
    started_ = true;
    if (recording_) {
        TrackPoint point;
        point.altitudeFeet = g.altitudeFeet;
        point.lateralOffset = scene::Astronaut::lateralOffset;
        point.verticalOffset = scene::Astronaut::verticalOffset;
        point.diveDepth = scene::Astronaut::diveDepth;
        point.turnDegrees = g.astronaut ? g.astronaut->turnAngle : 0;
        point.animationMs = scene::Astronaut::animationClockMs;
        track_.push_back(point);
    }
    if (g.won || g.gameOver) finishJump(g);
}

void RecordKeeper::finishJump(const GameState& g) {
    ended_ = true;
    JumpResult result;
    result.dateUtc = std::time(nullptr);
    result.jumper = jumper_;
    result.outcome = outcomeOf(g);
    if (result.outcome == Outcome::Won) result.landingAltitudeFeet = g.altitudeFeet;
    result.collisions = g.collisionCount;
    result.fallSeconds = fallSeconds_;
    result.score = jumpScore(result.outcome, result.landingAltitudeFeet, result.collisions);
    // Added to the table as it is on disk now (another game may share it).
    if (!files_ || !addResult(*files_, result, results_, result.dateUtc, err_)) {
        files_.reset();  // kept for this run only from here on
        results_.push_back(result);
        keepNewest(results_);
    }
    standing_ = standingOf(results_, results_.size() - 1);
    if (standing_->rank == 1 && recording_) {  // the table's best, praised or not
        newBest_ = GhostTrack{resultLine(result), std::move(track_)};
        // The end frame is written after this pass; the replay ends with it.
        newBestSummary_ = summaryLine(summarize(g, frames_ + 1));
    }
    track_.clear();
}

void RecordKeeper::saveBestJump() {
    if (!newBest_ || !files_) return;
    const std::string recording =
        bestRecordingText(width_, height_, frameLines_, frames_, newBest_->resultLine, newBestSummary_);
    const BestJumpSave saved = writeBestJump(*files_, recording, *newBest_, err_);
    if (saved == BestJumpSave::Failed) files_.reset();
    if (saved == BestJumpSave::NotTheBest) newBest_.reset();  // another game's jump beat it meanwhile
}

// Follows the same one-second message rule as stepToggle, with the clock kept in this object.
std::string RecordKeeper::ghostOptionLine(bool tapped, double dt) {
    if (tapped) {
        ghostShown_ = !ghostShown_;
        ghostMessageTime_ = 0;
    } else if (ghostMessageTime_ >= kMessageSeconds) {
        return "";
    }
    ghostMessageTime_ += dt;
    return ghostShown_ ? "Ghost: On" : "Ghost: Off";
}

std::optional<TrackPoint> RecordKeeper::ghostPoint(const GameState& g) const {
    if (!ghostShown_ || !ghost_ || g.homeScreen || g.won || g.gameOver) return std::nullopt;
    return ghostAt(ghost_->points, g.altitudeFeet);
}

}  // namespace quorvel::app
