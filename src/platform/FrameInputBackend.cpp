/*
 * Keeps two copies of the record pulled from the source: record_ stays as it began and goes to the
 * sink, current_ is what the pass reads and changes. start() pulls the first record, and after
 * that each swapBuffers() runs the hook, presents, delivers record_ and pulls the next one.
 * Without a display the calls fall back on remembered or neutral values.
 */
#include "platform/FrameInputBackend.h"

namespace quorvel::platform {

void FrameInputBackend::start() {
    started_ = true;
    ended_ = false;
    frames_ = 0;
    clock_ = 0;
    current_ = FrameInput();
    // Pulled after the resets, so no unread tap from an earlier run is merged in and an empty
    // source leaves ended_ set.
    beginFrame();
}

void FrameInputBackend::beginFrame() {
    FrameInput next;
    if (!source_.beginFrame(next)) {
        ended_ = true;
        return;
    }
    // A tap nobody has read yet waits, as a sticky key does.
    for (const auto& [key, state] : current_.keys)
        if (state == KeyState::Tapped && !next.keys.count(key)) next.keys[key] = KeyState::Tapped;
    // Copied once the waiting taps are merged and before the move empties next.
    record_ = next;
    current_ = std::move(next);
    // The first record counts too: dt 0.02 and then 0.03 make time() 0.02 during the first pass
    // and 0.05 during the second.
    clock_ += current_.dt;
}

void FrameInputBackend::applyPointer(const PointerRequest& request) {
    if (request.cursor) {
        current_.mouseX = request.cursor->first;
        current_.mouseY = request.cursor->second;
        if (display_) display_->setMousePosition(current_.mouseX, current_.mouseY);
    }
    if (request.wheel) {
        current_.wheel = *request.wheel;
        if (display_) display_->setMouseWheel(current_.wheel);
    }
}

void FrameInputBackend::terminate() {
    if (display_) display_->terminate();
}

bool FrameInputBackend::primaryVideoMode(int& width, int& height) {
    if (display_) return display_->primaryVideoMode(width, height);
    width = width_;
    height = height_;
    return true;
}

bool FrameInputBackend::openWindow(int width, int height, WindowMode mode) {
    width_ = width;
    height_ = height;
    return display_ ? display_->openWindow(width, height, mode) : true;
}

void FrameInputBackend::setWindowTitle(const char* title) {
    if (display_) display_->setWindowTitle(title);
}

bool FrameInputBackend::windowOpened() {
    if (started_ && ended_) return false;
    return display_ ? display_->windowOpened() : true;
}

void FrameInputBackend::windowSize(int& width, int& height) {
    if (display_) return display_->windowSize(width, height);
    width = width_;
    height = height_;
}

void FrameInputBackend::swapBuffers() {
    if (started_ && !ended_ && frameDrawn_) frameDrawn_();
    // Comes before beginFrame(), since a display may poll its events in the swap, as GlfwBackend
    // does, and the next record should see them.
    if (display_) display_->swapBuffers();
    if (!started_ || ended_) return;
    ++frames_;
    if (sink_) sink_->frameFinished(record_);
    beginFrame();
}

void FrameInputBackend::swapInterval(int interval) {
    if (display_) display_->swapInterval(interval);
}

void* FrameInputBackend::procAddress(const char* name) { return display_ ? display_->procAddress(name) : nullptr; }

void FrameInputBackend::enableStickyKeys() {
    if (display_) display_->enableStickyKeys();
}

void FrameInputBackend::hideAndLockCursor() {
    if (display_) display_->hideAndLockCursor();
}

void FrameInputBackend::mousePosition(int& x, int& y) {
    x = y = 0;
    if (display_) display_->mousePosition(x, y);
}

void FrameInputBackend::setMousePosition(int x, int y) {
    if (display_) display_->setMousePosition(x, y);
    // record_ is left alone, so the sink still gets the position the frame began with.
    if (started_) current_.mouseX = x, current_.mouseY = y;
}

void FrameInputBackend::setMouseWheel(int position) {
    if (display_) display_->setMouseWheel(position);
    if (started_) current_.wheel = position;
}

double FrameInputBackend::time() {
    if (!started_) return display_ ? display_->time() : 0;
    return clock_;
}

}  // namespace quorvel::platform
