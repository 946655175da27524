/*
 * Serves input and time from one frame record at a time, while window work is passed on to the
 * display. After start loads the first record through beginFrame, swapBuffers closes the current
 * frame, hands record_ to the sink and loads the next. Key states live in two copies: reads
 * consume keys_, the sink gets record_, and keyPressed adds newly asked keys to both. Once the
 * source runs out, windowOpened turns false and swapBuffers only reaches the display.
 */
#include "platform/FrameInputBackend.h"

namespace quorvel::platform {

void FrameInputBackend::start() {
    started_ = true;
    ended_ = false;
    frames_ = 0;
    clock_ = 0;
    // Emptied before beginFrame, which would otherwise carry an unread tap from an earlier run
    // into the first frame.
    keys_.clear();
    beginFrame();
}

void FrameInputBackend::beginFrame() {
    FrameInput next;
    if (!source_.beginFrame(next)) {
        // The last frame's record, keys and clock stay readable after the end.
        ended_ = true;
        return;
    }
    // A tap nobody has read yet waits, as a sticky key does.
    for (const auto& [key, state] : keys_)
        if (state == KeyState::Tapped && !next.keys.count(key)) next.keys[key] = KeyState::Tapped;
    // Copied after the loop above, so a waiting tap is recorded in every frame it waits through; a
    // state the new frame gives for that key replaces the tap.
    record_ = next;
    keys_ = next.keys;
    known_.clear();
    for (const auto& entry : next.keys) known_.insert(entry.first);
    mouseX_ = next.mouseX;
    mouseY_ = next.mouseY;
    wheel_ = next.wheel;
    clock_ += next.dt;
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
    if (display_) display_->swapBuffers();
    if (!started_ || ended_) return;
    ++frames_;
    // Must come before beginFrame, which overwrites record_.
    if (sink_) sink_->frameFinished(record_);
    beginFrame();
}

void FrameInputBackend::swapInterval(int interval) {
    if (display_) display_->swapInterval(interval);
}

void* FrameInputBackend::procAddress(const char* name) { return display_ ? display_->procAddress(name) : nullptr; }

bool FrameInputBackend::keyPressed(int legacyKey) {
    if (!started_) return display_ && display_->keyPressed(legacyKey);
    // The insert succeeds once per key and frame, so the source is asked at most once and its
    // answer also lands in the recording.
    if (known_.insert(legacyKey).second) {
        const KeyState now = source_.keyState(legacyKey);
        if (now != KeyState::Released) record_.keys[legacyKey] = keys_[legacyKey] = now;
    }
    auto found = keys_.find(legacyKey);
    if (found == keys_.end()) return false;
    if (found->second == KeyState::Tapped) {
        // known_ still holds the key, so a second read in this frame returns false instead of
        // asking the source again; record_ keeps the tap for the sink.
        keys_.erase(found);  // read pressed once, then up
        return true;
    }
    return found->second == KeyState::Held;
}

void FrameInputBackend::enableStickyKeys() {
    if (display_) display_->enableStickyKeys();
}

void FrameInputBackend::hideAndLockCursor() {
    if (display_) display_->hideAndLockCursor();
}

void FrameInputBackend::mousePosition(int& x, int& y) {
    if (!started_) {
        x = y = 0;
        if (display_) display_->mousePosition(x, y);
        return;
    }
    x = mouseX_;
    y = mouseY_;
}

void FrameInputBackend::setMousePosition(int x, int y) {
    if (display_) display_->setMousePosition(x, y);
    // Lasts until the next beginFrame puts the source's position back; record_ is not changed.
    mouseX_ = x;
    mouseY_ = y;
}

int FrameInputBackend::mouseWheel() {
    if (!started_) return display_ ? display_->mouseWheel() : 0;
    return wheel_;
}

void FrameInputBackend::setMouseWheel(int position) {
    if (display_) display_->setMouseWheel(position);
    wheel_ = position;
}

double FrameInputBackend::time() {
    if (!started_) return display_ ? display_->time() : 0;
    return clock_;
}

GamepadState FrameInputBackend::gamepad() {
    if (!started_) return display_ ? display_->gamepad() : GamepadState{};
    return record_.gamepad;
}

}  // namespace quorvel::platform
