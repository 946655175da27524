/*
 * Connects a run's frame source to the backend and to the receivers of its frames, then reports on
 * the run when it ends. prepare loads the recording by which install picks the source; install
 * creates the writer that openRecording opens and the backend that start and finish use. framed_
 * doubles as the installed flag, so start, finish and uninstall do nothing without it.
 */
#include "app/start/InputSession.h"

#include <cstdio>

#include "app/demo/AutopilotInput.h"
#include "app/state/GameState.h"
#include "app/demo/ReplayInput.h"
#include "app/frame/RunSummary.h"
#include "app/frame/RecordKeeper.h"
#include "platform/LiveInput.h"

namespace quorvel::app {

InputSession::~InputSession() { uninstall(); }

bool InputSession::prepare(std::string& message) {
    if (!options_.replayFile.empty()) {
        recording_ = loadRecording(options_.replayFile, message);
        if (!recording_) return false;
        if (recording_->frames.empty()) {
            message = options_.replayFile + ": holds no frames";
            return false;
        }
    }
    if (!options_.screenshotsDir.empty()) {
        screenshots_ = std::make_unique<Screenshots>(options_.screenshotsDir);
        if (!screenshots_->prepare(message)) return false;
    }
    return true;
}

void InputSession::install() {
    // A second pass would take the session's own backend as previous_ and then destroy it, leaving
    // uninstall a dangling pointer.
    if (framed_) return;
    previous_ = &platform::backend();
    if (recording_)
        source_ = std::make_unique<ReplayInput>(*recording_, previous_, options_.timedemo);
    else if (options_.demo)
        source_ = std::make_unique<AutopilotInput>(previous_, std::nullopt);
    else
        source_ = std::make_unique<platform::LiveInput>(*previous_);
    if (!options_.recordFile.empty()) writer_ = std::make_unique<RecordingWriter>();
    // Null when nothing is recorded; with a keeper, frames reach the writer through it, so the
    // writer is not also the sink.
    platform::FrameSink* sink = writer_.get();
    if (keeper_) {
        keeper_->forwardFramesTo(writer_.get());
        sink = keeper_;
    }
    framed_ = std::make_unique<platform::FrameInputBackend>(previous_, *source_, sink);
    if (screenshots_) framed_->onFrameDrawn([this] { screenshots_->frameDrawn(gameState); });
    platform::setBackend(framed_.get());
}

bool InputSession::openRecording(int width, int height, std::string& message) {
    // Succeeds when there is no writer, so install must run first for a requested recording to be
    // opened.
    return !writer_ || writer_->open(options_.recordFile, width, height, message);
}

void InputSession::start() {
    if (!framed_) return;
    started_ = std::chrono::steady_clock::now();
    framed_->start();
}

bool InputSession::finish() {
    if (!framed_) return true;
    framed_->stop();
    const long frames = framed_->frameCount();
    if (options_.timedemo) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        // 300 frames in 2.5 seconds give 120.0; zero seconds prints 0.0 instead of dividing.
        std::printf("timedemo: %ld frames, %.2f seconds, %.1f frames per second\n", frames, seconds,
                    seconds > 0 ? frames / seconds : 0.0);
    }
    // A failure is remembered while the remaining steps still run, so a bad recording does not
    // cost the contact sheet or the summary.
    bool written = true;
    if (writer_ && !writer_->close()) {
        std::fprintf(stderr, "quorvel: %s: the recording could not be written completely\n", options_.recordFile.c_str());
        written = false;
    }
    if (screenshots_) {
        written = written && screenshots_->allWritten();
        std::string sheet;
        if (!screenshots_->writeContactSheet(sheet)) {
            std::fprintf(stderr, "quorvel: %s: the contact sheet could not be written\n", sheet.c_str());
            written = false;
        } else if (!sheet.empty()) {
            std::printf("contact sheet: %s\n", sheet.c_str());
        }
    }
    if (options_.demo || recording_ || writer_) std::printf("%s\n", summaryLine(summarize(gameState, frames)).c_str());
    std::fflush(stdout);
    return written;
}

void InputSession::uninstall() {
    if (!framed_) return;
    // The old backend goes back before framed_ is destroyed, so the platform never holds a dead
    // one; the reset makes the destructor's later call harmless.
    platform::setBackend(previous_);
    framed_.reset();
}

}  // namespace quorvel::app
