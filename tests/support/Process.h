// Running the real game binary for end-to-end tests: a private Xvfb display,
// the game as a child process with scripted console input, xdotool for keys
// and mouse, screenshots of the root window, and the window manager's close
// request sent straight to the game's window.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvel::testing {

// A fresh Xvfb server on a free display number; stopped on destruction.
class VirtualDisplay {
public:
    explicit VirtualDisplay(int width = 1280, int height = 720);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ready() const { return ready_; }
    const std::string& name() const { return name_; }  // e.g. ":93"

    // Runs a shell command with DISPLAY set to this server; returns its
    // standard output, or nullopt when it exits non-zero.
    std::optional<std::string> run(const std::string& command) const;
    // Waits until a window with this exact title exists.
    bool waitForWindow(const std::string& title, double timeoutSeconds) const;
    bool key(const std::string& keyName) const;
    // Saves the whole screen as PNG.
    bool screenshot(const std::filesystem::path& file) const;
    // Asks the titled window to close, as a window manager's close button does.
    bool requestClose(const std::string& title) const;

private:
    pid_t server_ = -1;
    std::string name_;
    bool ready_ = false;
};

struct Rgb {
    int r = 0, g = 0, b = 0;
};
// Whether two colours differ by at most the tolerance in every channel.
bool near(const Rgb& a, const Rgb& b, int tolerance);

// A saved screenshot in memory, rows from the top.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;

    const Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Pixels of the rectangle [x0, x1) x [y0, y1) within tolerance of colour.
    int count(int x0, int y0, int x1, int y1, const Rgb& colour, int tolerance) const;
    // The brightest channel sum in the rectangle (how much was drawn there).
    int brightest(int x0, int y0, int x1, int y1) const;
};
std::optional<Screenshot> loadScreenshot(const std::filesystem::path& png);

std::filesystem::path gameBinary();

// Which program to start and how: by default the game binary of this build
// with no arguments and the test's environment.
struct GameLaunch {
    std::filesystem::path binary = gameBinary();
    std::vector<std::string> arguments;
    // Variables to set for the game; an empty value removes the variable.
    std::vector<std::pair<std::string, std::string>> environment;
    // When set, standard input is this file instead of the console answers
    // (/dev/null: as the desktop menu starts a game).
    std::filesystem::path standardInput;
};

// The game binary started in the asset directory on a virtual display, its
// standard input fed from a string (then closed), its output collected. Its
// settings folder (XDG_CONFIG_HOME) is a fresh one of its own, removed when
// it goes, so every start is a first start unless the launch names one.
class GameProcess {
public:
    GameProcess(const VirtualDisplay& display, const std::string& consoleInput,
                const std::filesystem::path& workingDirectory, const GameLaunch& launch = {})
        : GameProcess(display.name(), consoleInput, workingDirectory, launch) {}
    // An empty display name starts the game with no display at all.
    GameProcess(const std::string& displayName, const std::string& consoleInput,
                const std::filesystem::path& workingDirectory, const GameLaunch& launch = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Waits for the process to end; the exit status, or nullopt on timeout
    // or when it died from a signal.
    std::optional<int> waitForExit(double timeoutSeconds);
    bool running();
    void sendSignal(int signalNumber);
    std::string output() const;  // standard output and standard error, interleaved

private:
    pid_t pid_ = -1;
    std::filesystem::path outputFile_;
    std::filesystem::path configFolder_;
    bool reaped_ = false;
};

}  // namespace quorvel::testing
