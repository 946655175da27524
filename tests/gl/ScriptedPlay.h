// The real main loop over frames a test hands in (platform/ScriptedFrames.h),
// in front of the test's display: what the test does before a pass goes
// into the frame that pass reads, as the live keyboard's frame would have
// it. Installed as the backend while it lives.
#pragma once

#include "app/frame/MainLoop.h"
#include "platform/FrameInputBackend.h"
#include "platform/ScriptedFrames.h"

namespace quorvel::testing {

class ScriptedPlay {
public:
    // firstSeconds: the first frame's time; frameSeconds: every later one's.
    explicit ScriptedPlay(platform::Backend& display, double frameSeconds = 1.0 / 60, double firstSeconds = 0);
    ~ScriptedPlay();
    ScriptedPlay(const ScriptedPlay&) = delete;
    ScriptedPlay& operator=(const ScriptedPlay&) = delete;

    // One pass of the main loop; whether the loop goes on.
    bool pass() { return loop.runPass(); }
    void passes(int count) {
        for (int i = 0; i < count; ++i) pass();
    }

    void tap(int key) { frames.frame().keys[key] = platform::KeyState::Tapped; }
    void hold(int key) {
        frames.frame().keys[key] = platform::KeyState::Held;
        source.held[key] = platform::KeyState::Held;
    }
    void release(int key) {
        frames.frame().keys.erase(key);
        source.held.erase(key);
    }
    void moveMouse(int x, int y) {
        frames.frame().mouseX = source.mouseX = x;
        frames.frame().mouseY = source.mouseY = y;
    }

    platform::ScriptedFrames source;
    platform::FrameInputBackend frames;
    app::MainLoop loop{frames};

private:
    platform::Backend* previous_;
};

}  // namespace quorvel::testing
