/*
 * Runs an X server and the program under test as child processes and gives a test the means to
 * drive and watch them. VirtualDisplay forks Xvfb, learns its display number over a pipe, and then
 * reaches it through short-lived Xlib connections or shell commands with DISPLAY set. GameProcess
 * feeds the program's standard input from a pipe and sends its output to a temporary file that
 * output() reads back. Pictures travel through a PNG on disk: screenshot() has it written,
 * loadScreenshot() decodes it, and count() and brightest() scan rectangles of it. A setup step
 * that fails leaves the constructor early, with ready_ still false or pid_ still -1.
 */
#include "support/Process.h"

#include <FreeImage.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "support/Fixtures.h"

namespace quorvel::testing {

namespace {

using Clock = std::chrono::steady_clock;

void sleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// A window that vanishes while the tree is walked is no reason to end the
// test process, which is what Xlib's default handler would do.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// The error handler set here holds for the whole process and stays in place, so the window
// searches made later on a ready display run under it too.
bool displayAnswers(const std::string& name) {
    XSetErrorHandler(ignoreXErrors);
    Display* d = XOpenDisplay(name.c_str());
    if (!d) return false;
    XCloseDisplay(d);
    return true;
}

// Depth-first search that tests the given window before its children; 0 means no window has the
// title. A window without a name falls through to its children.
Window findWindowByTitle(Display* display, Window root, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, root, &name) && name) {
        const bool match = title == name;
        XFree(name);
        if (match) return root;
    }
    Window rootReturn, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count)) {
        // The first match ends the loop, but the child list still has to be freed below, so there
        // is no return from inside.
        for (unsigned i = 0; i < count && !found; ++i) found = findWindowByTitle(display, children[i], title);
        if (children) XFree(children);
    }
    return found;
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
    // Xvfb chooses a free display number itself and writes it to a pipe, so
    // several test runs at once never meet on one server.
    int numberPipe[2];
    // On failure server_ stays -1 and the destructor has nothing to stop.
    if (pipe(numberPipe) != 0) return;
    server_ = fork();
    if (server_ == 0) {
        close(numberPipe[0]);
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 1);
        dup2(devnull, 2);
        // The default 1280 by 720 becomes "1280x720x24", the last number being the colour depth.
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // The write end stays open across exec, so Xvfb can be told its descriptor number as text.
        const std::string fd = std::to_string(numberPipe[1]);
        // -noreset: by default Xvfb resets itself whenever its last client
        // leaves (as the readiness check below does), and a game connecting
        // during that reset fails to open the display.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // _exit leaves out the exit handlers and buffered output copied from the test process. The
        // child's end also closes the pipe, so the parent reads an empty number.
        _exit(127);
    }
    // The parent must drop its own write end, or the read loop would wait forever when Xvfb dies
    // without writing a number.
    close(numberPipe[1]);
    std::string number;
    char c;
    while (read(numberPipe[0], &c, 1) == 1 && c != '\n') number += c;
    close(numberPipe[0]);
    if (server_ < 0 || number.empty()) return;
    name_ = ":" + number;
    ready_ = displayAnswers(name_);
}

VirtualDisplay::~VirtualDisplay() {
    // Without this check a failed fork would lead to kill(-1, SIGTERM), which signals every
    // process the user may signal.
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

std::optional<std::string> VirtualDisplay::run(const std::string& command) const {
    const std::string full = "DISPLAY=" + name_ + " " + command;
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // The status is non-zero for a failing exit code and for death by a signal alike; both discard
    // the output read so far.
    const int status = pclose(pipe);
    if (status != 0) return std::nullopt;
    return out;
}

bool VirtualDisplay::waitForWindow(const std::string& title, double timeoutSeconds) const {
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // A server that cannot be opened counts as a window not there yet and is tried again after 0.1
    // seconds. A timeout of zero gives false without a look.
    while (Clock::now() < deadline) {
        if (Display* display = XOpenDisplay(name_.c_str())) {
            const bool found = findWindowByTitle(display, DefaultRootWindow(display), title) != 0;
            XCloseDisplay(display);
            if (found) return true;
        }
        sleepSeconds(0.1);
    }
    return false;
}

bool VirtualDisplay::key(const std::string& keyName) const {
    return run("xdotool key " + keyName).has_value();
}

bool VirtualDisplay::screenshot(const std::filesystem::path& file) const {
    return run("import -window root '" + file.string() + "'").has_value();
}

// True says that the window was found and the request sent, not that the window has closed; a test
// waits for the process to see that.
bool VirtualDisplay::requestClose(const std::string& title) const {
    Display* display = XOpenDisplay(name_.c_str());
    if (!display) return false;
    const Window window = findWindowByTitle(display, DefaultRootWindow(display), title);
    if (window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        // Format 32 makes the receiver read the data as longs, which is why data.l is filled
        // below.
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the X server delivers the event to the client that created the
        // window.
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }
    XCloseDisplay(display);
    return window != 0;
}

std::optional<Screenshot> loadScreenshot(const std::filesystem::path& png) {
    FIBITMAP* loaded = FreeImage_Load(FIF_PNG, png.c_str(), 0);
    if (!loaded) return std::nullopt;
    // ImageMagick writes flat screens as palette images; look at true colour.
    FIBITMAP* image = FreeImage_ConvertTo24Bits(loaded);
    FreeImage_Unload(loaded);
    if (!image) return std::nullopt;
    Screenshot shot;
    shot.width = static_cast<int>(FreeImage_GetWidth(image));
    shot.height = static_cast<int>(FreeImage_GetHeight(image));
    shot.pixels.resize(static_cast<size_t>(shot.width) * shot.height);
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            RGBQUAD colour;
            // FreeImage counts rows from the bottom.
            FreeImage_GetPixelColor(image, x, shot.height - 1 - y, &colour);
            shot.pixels[static_cast<size_t>(y) * shot.width + x] = Rgb{colour.rgbRed, colour.rgbGreen, colour.rgbBlue};
        }
    }
    FreeImage_Unload(image);
    return shot;
}

// The rectangle must lie inside the picture, since at() does no bounds check. From (0, 0) to (10,
// 5) it looks at 50 pixels; an empty rectangle gives 0.
int Screenshot::count(int x0, int y0, int x1, int y1, const Rgb& colour, int tolerance) const {
    int matches = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) matches += near(at(x, y), colour, tolerance) ? 1 : 0;
    return matches;
}

// Ranges from 0 for black or an empty rectangle to 765 for white; a pixel of (255, 128, 0) counts
// 383.
int Screenshot::brightest(int x0, int y0, int x1, int y1) const {
    int best = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) best = std::max(best, at(x, y).r + at(x, y).g + at(x, y).b);
    return best;
}

// The limit is inclusive: with tolerance 10, channels of 100 and 110 match, 100 and 111 do not.
bool near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

GameProcess::GameProcess(const std::string& displayName, const std::string& consoleInput,
                         const std::filesystem::path& workingDirectory, const GameLaunch& launch) {
    // The argument list is made before fork, so the child only starts it.
    const std::string binary = launch.binary.string();
    std::vector<std::string> words{binary};
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    // The pointers lead into the strings of words, so words must not change after this loop.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // mkstemp writes the chosen name over the X's, so the pattern has to be a writable array.
    char pattern[] = "/tmp/quorvel-game-output-XXXXXX";
    const int outputFd = mkstemp(pattern);
    outputFile_ = pattern;
    char configPattern[] = "/tmp/quorvel-game-config-XXXXXX";
    if (mkdtemp(configPattern)) configFolder_ = configPattern;
    int input[2];
    if (outputFd < 0 || configFolder_.empty() || pipe(input) != 0) return;

    pid_ = fork();
    if (pid_ == 0) {
        dup2(input[0], 0);
        if (!launch.standardInput.empty()) {
            // Opened before chdir, so a relative path counts from the test's directory. The binary
            // is started after chdir, so a relative binary path counts from workingDirectory.
            const int file = open(launch.standardInput.c_str(), O_RDONLY);
            if (file < 0) _exit(125);
            dup2(file, 0);
            close(file);
        }
        // Both streams share one open file and so one write position, which keeps their output in
        // the order it was written.
        dup2(outputFd, 1);
        dup2(outputFd, 2);
        close(input[0]);
        // If the child kept this write end, its own standard input would never reach the end.
        close(input[1]);
        close(outputFd);
        if (chdir(workingDirectory.c_str()) != 0) _exit(126);
        if (displayName.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", displayName.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The player's own settings never reach a test, nor one start's
        // answers the next start: a fresh folder, unless the test names one.
        setenv("XDG_CONFIG_HOME", configFolder_.c_str(), 1);
        // Applied last, so a launch can override DISPLAY, the audio driver and the settings folder
        // set above.
        for (const auto& [name, value] : launch.environment) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(input[0]);
    close(outputFd);
    // The whole answer goes in at once; closing the pipe ends standard input.
    const char* data = consoleInput.data();
    size_t left = consoleInput.size();
    while (left > 0) {
        const ssize_t written = write(input[1], data, left);
        if (written <= 0) break;
        data += written;
        left -= static_cast<size_t>(written);
    }
    close(input[1]);
}

GameProcess::~GameProcess() {
    // A reaped process id may already belong to another process, so it must not be signalled
    // again.
    if (pid_ > 0 && !reaped_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove(outputFile_, ignored);
    if (!configFolder_.empty()) std::filesystem::remove_all(configFolder_, ignored);
}

std::optional<int> GameProcess::waitForExit(double timeoutSeconds) {
    if (pid_ <= 0) return std::nullopt;
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (Clock::now() < deadline) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            reaped_ = true;
            // A child that died from a signal has no exit status and takes the nullopt below.
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            return std::nullopt;
        }
        sleepSeconds(0.05);
    }
    return std::nullopt;
}

// Finding the child ended also reaps it, and its exit status is dropped here. A test that needs
// the status calls waitForExit() instead.
bool GameProcess::running() {
    if (pid_ <= 0 || reaped_) return false;
    int status;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return false;
    }
    return true;
}

void GameProcess::sendSignal(int signalNumber) {
    if (pid_ > 0 && !reaped_) kill(pid_, signalNumber);
}

std::string GameProcess::output() const { return readFile(outputFile_); }

std::filesystem::path gameBinary() { return QUORVEL_BINARY; }

}  // namespace quorvel::testing
