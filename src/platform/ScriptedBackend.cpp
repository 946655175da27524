/*
 * Answers the game's input and window calls from scripted values, handing window work to the
 * display backend when there is one. press and release write the key map and keyPressed reads it,
 * but a read can also change it.
 */
#include "platform/ScriptedBackend.h"

namespace quorvel::platform {

void ScriptedBackend::press(int legacyKey) { keys_[legacyKey] = KeyState::Pressed; }

void ScriptedBackend::release(int legacyKey) {
    KeyState& state = keys_[legacyKey];
    // Without this, a second release under sticky keys would turn an already read key back to
    // Stuck and report a press that never happened.
    if (state == KeyState::Released) return;
    state = sticky_ ? KeyState::Stuck : KeyState::Released;
}

bool ScriptedBackend::keyPressed(int legacyKey) {
    auto found = keys_.find(legacyKey);
    if (found == keys_.end()) return false;
    // Reading uses the state up: after a sticky tap the first read gives true and the second
    // false.
    if (found->second == KeyState::Stuck) {
        found->second = KeyState::Released;
        return true;
    }
    return found->second == KeyState::Pressed;
}

void ScriptedBackend::terminate() {
    if (display_) display_->terminate();
    open_ = false;
}

bool ScriptedBackend::primaryVideoMode(int& width, int& height) {
    if (display_) return display_->primaryVideoMode(width, height);
    width = width_;
    height = height_;
    return true;
}

bool ScriptedBackend::openWindow(int width, int height, WindowMode mode) {
    // When the display fails to open, open_ keeps its earlier value.
    if (display_ && !display_->openWindow(width, height, mode)) return false;
    open_ = true;
    return true;
}

void ScriptedBackend::setWindowTitle(const char* title) {
    if (display_) display_->setWindowTitle(title);
}

void ScriptedBackend::swapBuffers() {
    ++swaps_;
    if (display_) display_->swapBuffers();
}

void ScriptedBackend::swapInterval(int interval) {
    if (display_) display_->swapInterval(interval);
}

void* ScriptedBackend::procAddress(const char* name) {
    return display_ ? display_->procAddress(name) : nullptr;
}

}  // namespace quorvel::platform
