// A frame's input handed to a rule the way the main loop hands it: the
// frame's record, the gamepad's memory and the controls made from them. A
// test sets the keys of the record and hands the controls to the rule.
#pragma once

#include "app/input/Controls.h"
#include "platform/FrameInput.h"

namespace quorvel::testing {

struct HandedInput {
    HandedInput() = default;
    HandedInput(const HandedInput&) = delete;  // the controls point into this one
    HandedInput& operator=(const HandedInput&) = delete;

    void hold(int key) { frame.keys[key] = platform::KeyState::Held; }
    void tap(int key) { frame.keys[key] = platform::KeyState::Tapped; }
    void release(int key) { frame.keys.erase(key); }
    void moveMouse(int x, int y) {
        frame.mouseX = x;
        frame.mouseY = y;
    }
    // The keys of a new frame: what this one left unread stays tapped.
    void nextFrame(platform::KeyStates keys = {}) {
        for (const auto& [key, state] : frame.keys)
            if (state == platform::KeyState::Tapped && !keys.count(key)) keys[key] = state;
        frame.keys = std::move(keys);
    }

    platform::FrameInput frame;
    app::GamepadKeys pad;
    app::Controls controls{frame, pad};
};

}  // namespace quorvel::testing
