// A fixture for end-to-end tests: a private Xvfb display, the game started
// in the asset directory with console answers, and screenshots of it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "support/Fixtures.h"
#include "support/Process.h"

namespace quorvel::testing {

// The clear colour (0.14, 0.25, 0.43) as the screen shows it.
constexpr Rgb kClearColour{36, 64, 110};

class GameSession : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(display.ready()) << "Xvfb did not start"; }

    // Starts the game and waits until its window is up and the world has
    // drawn a few frames.
    std::unique_ptr<GameProcess> start(const std::string& consoleInput = "1280\n720\n", const GameLaunch& launch = {}) {
        auto game = std::make_unique<GameProcess>(display, consoleInput, sourceDirectory(), launch);
        EXPECT_TRUE(display.waitForWindow("quorvel", 60)) << game->output();
        pause(2.0);
        return game;
    }

    Screenshot look() {
        const std::filesystem::path file = scratch.path() / "screen.png";
        EXPECT_TRUE(display.screenshot(file));
        auto shot = loadScreenshot(file);
        EXPECT_TRUE(shot.has_value());
        return shot ? *shot : Screenshot{};
    }

    void press(const std::string& keys, double settleSeconds = 0.6) {
        EXPECT_TRUE(display.key(keys));
        pause(settleSeconds);
    }

    // Holds a key down until keyUp, as a player keeps a steering key pressed.
    void keyDown(const std::string& key) { EXPECT_TRUE(display.run("xdotool keydown " + key).has_value()); }
    void keyUp(const std::string& key) { EXPECT_TRUE(display.run("xdotool keyup " + key).has_value()); }

    // Looks at the screen until the condition holds or the time runs out (the
    // game runs at a few frames per second on a busy machine); returns the
    // last screenshot either way, so a failing test can say what it saw.
    template <typename Condition>
    Screenshot lookUntil(Condition condition, double timeoutSeconds = 20, bool* held = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        Screenshot shot = look();
        bool ok = condition(shot);
        while (!ok && std::chrono::steady_clock::now() < deadline) {
            pause(0.2);
            shot = look();
            ok = condition(shot);
        }
        if (held) *held = ok;
        return shot;
    }

    static void pause(double seconds) { ::usleep(static_cast<useconds_t>(seconds * 1e6)); }

    VirtualDisplay display;
    ScratchDirectory scratch;
};

}  // namespace quorvel::testing
