// The real game against what a hostile or careless user can give it: console
// answers and command-line sizes of any size and shape, broken, huge,
// misnamed or strange files in place of the game's data, images in every
// pixel layout an editor saves, recordings that are endless, hour-long or
// begin with a byte-order mark, folders and devices that take nothing,
// Ctrl+C, kill and a closed terminal in the middle of a recording, standard
// output closed or a pipe without a reader, and the player's own files:
// FIFOs, byte-order marks, damaged fields, files at the reader's limits and
// two games sharing one data folder. One table; each case runs the binary
// (or two at once) in a copy of the data folder with one thing spoiled,
// settings and records in folders of its own, and asserts that it ends
// without a signal, with the expected status, with a message that names the
// file where there is one, and within the time of a normal start plus 5 s.
#include <FreeImage.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/data/GhostTrack.h"
#include "app/data/RecordsFile.h"
#include "app/data/RecordsTable.h"
#include "app/data/SettingsStore.h"
#include "app/data/ReplayFile.h"
#include "support/Fixtures.h"
#include "support/ImageKinds.h"
#include "support/Process.h"

// Last, and with its clashing macros taken back: Xlib defines None, Bool and
// Status, which gtest uses as names.
#include <X11/Xlib.h>
#undef None
#undef Bool
#undef Status

namespace quorvel::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A data folder whose files are links to the committed ones, so one of them
// can be replaced without touching the checkout.
void linkDataFolder(const fs::path& into) {
    const fs::path source = sourceDirectory();
    for (const char* folder : {"Models", "Shader", "Sound"}) {
        fs::create_directories(into / folder);
        for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
            const fs::path target = into / fs::relative(entry.path(), source);
            if (entry.is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(entry.path(), target);
        }
    }
}

// How one run ended.
struct Ending {
    bool exited = false;     // ended by itself (not by a signal, not still running)
    int status = -1;         // exit status when exited
    int signal = 0;          // the signal that ended it, if any
    double seconds = 0;      // from the start to the end
    long peakMegabytes = 0;  // the most memory the game held at once
    std::string output;      // standard output and standard error together
};

// Where the game's standard output goes.
enum class Output {
    WithErrors,  // the file standard error goes to
    Elsewhere,   // the path in Handling::standardOutput
    Closed,      // no descriptor 1 at all (quorvel >&-)
    BrokenPipe,  // a pipe whose reader has gone (quorvel | head -c0)
};

// What the runner does to the game while it runs.
struct Handling {
    bool escape = false;        // Escape every half second once the window shows
    int signal = 0;             // or this signal, once, 3 s after the window showed
    std::string standardOutput; // with Output::Elsewhere: where standard output goes instead
    Output output = Output::WithErrors;
    std::vector<std::string> keys;  // pressed one by one, 1.5 s apart, once the window shows, before any Escape
    int copies = 1;                 // games started at once in the same folder
};

// Runs the game binary in `folder` with console input and arguments, with
// its settings in folder/config and its records in folder/data. With
// `escape`, presses Escape on the display every half second once its window
// exists, as a player ending the game at once; with a signal, sends it as a
// terminal or kill would. Gives up after `limit`. Every copy gets the same.
std::vector<Ending> runGames(const VirtualDisplay& display, const fs::path& folder, const std::string& input,
                             const std::vector<std::string>& args, const Handling& handling, double limit) {
    const bool escape = handling.escape;
    // Xvfb resets itself when its last client leaves, and a game connecting
    // during the reset would fail to open the display; a connection held for
    // the whole run keeps the server as it is.
    Display* keepAlive = nullptr;
    for (int attempt = 0; attempt < 50 && !keepAlive; ++attempt) {
        keepAlive = XOpenDisplay(display.name().c_str());
        if (!keepAlive) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    struct Closer {
        Display* d;
        ~Closer() {
            if (d) XCloseDisplay(d);
        }
    } closer{keepAlive};
    signal(SIGPIPE, SIG_IGN);  // a game that ends before reading all its input
    std::vector<Ending> endings(handling.copies);
    std::vector<pid_t> pids;
    const auto start = Clock::now();
    for (int copy = 0; copy < handling.copies; ++copy) {
        const fs::path outputFile = folder / ("game-output-" + std::to_string(copy) + ".txt");
        int inputPipe[2], brokenPipe[2];
        if (pipe(inputPipe) != 0 || pipe(brokenPipe) != 0) return endings;
        const pid_t pid = fork();
        if (pid == 0) {
            const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(inputPipe[0], 0);
            dup2(out, 1);
            dup2(out, 2);
            if (handling.output == Output::Elsewhere) {
                const int elsewhere = open(handling.standardOutput.c_str(), O_WRONLY);
                if (elsewhere < 0) _exit(125);
                dup2(elsewhere, 1);
            } else if (handling.output == Output::Closed) {
                close(1);
            } else if (handling.output == Output::BrokenPipe) {
                dup2(brokenPipe[1], 1);
            }
            close(out);
            close(inputPipe[0]);
            close(inputPipe[1]);
            close(brokenPipe[0]);
            close(brokenPipe[1]);
            signal(SIGPIPE, SIG_DFL);  // as a shell starts it, whatever this process ignores
            if (chdir(folder.c_str()) != 0) _exit(126);
            setenv("DISPLAY", display.name().c_str(), 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
            setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
            unsetenv("QUORVEL_DATA");
            const std::string binary = gameBinary().string();
            std::vector<char*> argv{const_cast<char*>(binary.c_str())};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(inputPipe[0]);
        close(brokenPipe[0]);  // its reader is gone before the game writes a line
        close(brokenPipe[1]);
        for (size_t done = 0; done < input.size();) {
            const ssize_t n = write(inputPipe[1], input.data() + done, input.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        close(inputPipe[1]);
        pids.push_back(pid);
    }

    auto lastKey = start;
    size_t keysPressed = 0;
    bool windowSeen = false, signalled = false;
    auto windowShown = start;
    for (size_t running = pids.size(); running > 0;) {
        for (size_t copy = 0; copy < pids.size(); ++copy) {
            int status = 0;
            struct rusage usage {};
            if (pids[copy] <= 0 || wait4(pids[copy], &status, WNOHANG, &usage) != pids[copy]) continue;
            Ending& ending = endings[copy];
            ending.exited = WIFEXITED(status);
            ending.status = ending.exited ? WEXITSTATUS(status) : -1;
            ending.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            ending.peakMegabytes = usage.ru_maxrss / 1024;
            ending.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            pids[copy] = 0;
            --running;
        }
        if (running == 0) break;
        const auto now = Clock::now();
        if (std::chrono::duration<double>(now - start).count() > limit) {
            for (size_t copy = 0; copy < pids.size(); ++copy) {
                if (pids[copy] <= 0) continue;
                kill(pids[copy], SIGKILL);
                waitpid(pids[copy], nullptr, 0);
                endings[copy].seconds = std::chrono::duration<double>(now - start).count();
            }
            break;
        }
        const bool watching = escape || handling.signal || !handling.keys.empty();
        if (watching && !windowSeen && (windowSeen = display.waitForWindow("quorvel", 0.01))) windowShown = now;
        if (windowSeen && keysPressed < handling.keys.size() && now - lastKey > std::chrono::milliseconds(1500)) {
            display.key(handling.keys[keysPressed++]);
            lastKey = now;
        } else if (escape && windowSeen && keysPressed == handling.keys.size() &&
                   now - lastKey > std::chrono::milliseconds(500)) {
            display.key("Escape");
            lastKey = now;
        }
        if (handling.signal && windowSeen && !signalled && now - windowShown > std::chrono::seconds(3)) {
            for (pid_t pid : pids)
                if (pid > 0) kill(pid, handling.signal);
            signalled = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (int copy = 0; copy < handling.copies; ++copy)
        endings[copy].output = readFile(folder / ("game-output-" + std::to_string(copy) + ".txt"));
    return endings;
}

Ending runGame(const VirtualDisplay& display, const fs::path& folder, const std::string& input,
               const std::vector<std::string>& args, const Handling& handling, double limit) {
    return runGames(display, folder, input, args, handling, limit).front();
}

// Writes over (not through) one data file of the folder.
void replaceFile(const fs::path& folder, const std::string& relative, const std::string& content) {
    fs::remove(folder / relative);
    std::ofstream(folder / relative, std::ios::binary) << content;
}

std::string committed(const std::string& relative) { return readFile(sourceDirectory() / relative); }

// A COLLADA document whose nodes nest `depth` deep.
std::string deeplyNestedModel(int depth) {
    std::string nodes;
    for (int i = 0; i < depth; ++i) nodes += "<node>";
    for (int i = 0; i < depth; ++i) nodes += "</node>";
    return R"(<?xml version="1.0"?><COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">)"
           R"(<library_visual_scenes><visual_scene id="s">)" +
           nodes + R"(</visual_scene></library_visual_scenes><scene><instance_visual_scene url="#s"/></scene></COLLADA>)";
}

// The committed JPEG with its frame header claiming another size.
std::string jpegClaiming(const std::string& relative, unsigned width, unsigned height) {
    std::string jpeg = committed(relative);
    const size_t frame = jpeg.find("\xFF\xC0");
    jpeg[frame + 5] = static_cast<char>(height >> 8), jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8), jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

// A recording of `frames` frames of `dt` seconds, then one of `lastDt`.
std::string recordingWith(int frames, double dt, double lastDt, const std::string& before = "") {
    std::string text = before + "quorvel-replay 1\r\nsize 640 360\r\n";
    char line[64];
    for (int i = 0; i < frames; ++i) {
        std::snprintf(line, sizeof line, "frame %.6f 320 180 0\r\n", dt);
        text += line;
    }
    std::snprintf(line, sizeof line, "frame %.6f 320 180 0\r\n", lastDt);
    return text + line + "end " + std::to_string(frames + 1) + "\r\n";
}

// One committed image in another pixel layout, encoded as `format`.
std::string convertedImage(const std::string& relative, FIBITMAP* (*convert)(FIBITMAP*), FREE_IMAGE_FORMAT format) {
    FreeImage_Initialise(TRUE);
    std::string bytes = committed(relative);
    FIMEMORY* in = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    FIBITMAP* original = FreeImage_LoadFromMemory(FreeImage_GetFileTypeFromMemory(in, 0), in, 0);
    FreeImage_CloseMemory(in);
    FIBITMAP* converted = original ? convert(original) : nullptr;
    if (original) FreeImage_Unload(original);
    std::string out;
    FIMEMORY* memory = FreeImage_OpenMemory();
    if (converted && FreeImage_SaveToMemory(format, converted, memory, 0)) {
        BYTE* data = nullptr;
        DWORD size = 0;
        FreeImage_AcquireMemory(memory, &data, &size);
        out.assign(reinterpret_cast<char*>(data), size);
    }
    FreeImage_CloseMemory(memory);
    if (converted) FreeImage_Unload(converted);
    EXPECT_FALSE(out.empty()) << relative;
    return out;
}

std::string imageKind(const std::string& name) {
    for (const ImageKind& kind : imageKinds())
        if (kind.name == name) return kind.bytes;
    ADD_FAILURE() << "no image kind " << name;
    return "";
}

// The recording a run left: read back whole, as a --replay would read it.
void recordingReplays(const fs::path& file) {
    std::string message;
    const auto recording = app::loadRecording(file.string(), message);
    ASSERT_TRUE(recording) << message << "\n" << readFile(file).substr(0, 2000);
    EXPECT_GT(recording->frames.size(), 0u);
}

// The player's files of a case: settings in config/quorvel, records in data/quorvel.
fs::path settingsFile(const fs::path& folder) { return folder / "config/quorvel/settings.conf"; }
fs::path playerData(const fs::path& folder) { return folder / "data/quorvel"; }

// Puts a player's file in place, making its folder.
void placeFile(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}
void placeFifo(const fs::path& file) {
    fs::create_directories(file.parent_path());
    mkfifo(file.c_str(), 0644);
}

// A settings file for a small window, so no question is asked.
const std::string kSmallWindow = "width = 640\nheight = 360\nfullscreen = false\n";
// One finished jump as records.txt holds it.
const std::string kResultLine = "2026-12-14T18:02:06Z\tplayer\twon\t1504.3\t0\t212.840\t999";

// A best jump's track of `points` points, as the game writes them.
void placeTrack(const fs::path& file, size_t points) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << "quorvel-track 1\nresult " << kResultLine << "\n";
    const std::string point = "point 128000.5 -0.123456791 0.123456791 12.5 -45.5 1000\n";
    for (size_t i = 0; i < points; ++i) out << point;
    out << "end " << points << "\n";
}

// What a save left must read back with nothing to complain of.
void settingsReadBackQuietly(const fs::path& folder) {
    const fs::path file = settingsFile(folder);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_LE(fs::file_size(file), app::kSettingsFileLimitBytes);
    char* said = nullptr;
    size_t length = 0;
    std::FILE* err = open_memstream(&said, &length);
    const app::SettingsStore store = app::loadSettings(file.parent_path(), err);
    std::fclose(err);
    EXPECT_EQ(std::string(said, length), "") << "the saved file, read again";
    std::free(said);
    EXPECT_EQ(store.settings.musicVolume, 90) << "the change saved";
}

// Two games' jumps: both in the table, the best files the better one's,
// nothing left of a save.
void bothResultsKept(const fs::path& folder) {
    const fs::path data = playerData(folder);
    app::RecordsError error;
    const auto results = app::parseRecords(readFile(data / "records.txt"), error);
    ASSERT_TRUE(results) << error.line << ": " << error.reason;
    EXPECT_EQ(results->size(), 2u) << readFile(data / "records.txt");
    ASSERT_FALSE(results->empty());
    const std::string best = app::resultLine((*results)[app::rankingOrder(*results).front()]);
    const auto track = app::parseTrack(readFile(data / "best.track"), error);
    ASSERT_TRUE(track) << error.line << ": " << error.reason;
    EXPECT_EQ(track->resultLine, best);
    std::string jump = best;
    std::replace(jump.begin(), jump.end(), '\t', ' ');
    EXPECT_NE(readFile(data / "best.rec").find("# the best jump in records.txt: " + jump + "\n"), std::string::npos);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"best.rec", "best.track", "records.txt"}));
}

struct HostileCase {
    HostileCase(const char* name, std::string input, std::vector<std::string> args,
                std::function<void(const fs::path&)> spoil, int status, std::vector<std::string> said,
                std::vector<std::string> unsaid = {}, int timesSaid = 1)
        : name(name), input(std::move(input)), args(std::move(args)), spoil(std::move(spoil)), status(status),
          said(std::move(said)), unsaid(std::move(unsaid)), timesSaid(timesSaid) {}

    const char* name;
    std::string input;                           // the console answers
    std::vector<std::string> args;               // the command line
    std::function<void(const fs::path&)> spoil;  // empty: the data as committed
    int status;                                  // 0: the game runs and ends with Escape; 255: start-up failure
    std::vector<std::string> said;               // lines (or line starts) the output must hold, in order
    std::vector<std::string> unsaid;             // pieces the output must not hold
    int timesSaid;                               // how often said[0] may appear

    // --- Beyond the table's columns ---
    std::optional<Handling> handling;  // default: Escape when the game should run
    long mostMegabytes = 0;            // when not 0: the most memory the game may hold
    size_t mostOutputBytes = 0;        // when not 0: the most the game may print
    double mostSeconds = 0;            // when not 0: the time it may take instead of a normal start's and 5 s
    std::function<void(const fs::path&)> check;  // what the run must have left in the folder

    HostileCase& endedBy(int signal) {
        handled().signal = signal;
        return *this;
    }
    HostileCase& endedByEscape() {
        handled().escape = true;
        return *this;
    }
    HostileCase& printingTo(const std::string& path) {
        handled().output = Output::Elsewhere;
        handled().standardOutput = path;
        return *this;
    }
    HostileCase& printingInto(Output output) {
        handled().output = output;
        return *this;
    }
    // Keys pressed once the window shows, then Escape until it ends.
    HostileCase& pressing(std::vector<std::string> keys) {
        handled().keys = std::move(keys);
        handled().escape = true;
        return *this;
    }
    HostileCase& startedTwiceAtOnce() {
        handled().copies = 2;
        return *this;
    }
    HostileCase& holdingAtMost(long megabytes) {
        mostMegabytes = megabytes;
        return *this;
    }
    HostileCase& printingAtMost(size_t bytes) {
        mostOutputBytes = bytes;
        return *this;
    }
    HostileCase& takingAtMost(double seconds) {
        mostSeconds = seconds;
        return *this;
    }
    HostileCase& leaving(std::function<void(const fs::path&)> test) {
        check = std::move(test);
        return *this;
    }

private:
    Handling& handled() {
        if (!handling) handling = Handling{};
        return *handling;
    }
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

std::vector<HostileCase> hostileCases() {
    const std::string nines(1000, '9');
    return {
        {"TwoBillionAsBothAnswers", "2147483648\n2147483648\n", {}, {}, 0,
         {"The width may be at most 1280 (the screen's current mode); using the screen's 1280.",
          "The height may be at most 720 (the screen's current mode); using the screen's 720."}},
        {"AHundredThousandInAWindow", "100000\n100000\n", {"--windowed"}, {}, 0,
         {"The width may be at most ", "(GL's largest viewport); using the screen's 1280."}},
        {"ALineOfAThousandNines", nines + "\n" + nines + "\n", {}, {}, 0,
         {"The width may be at most 1280", "The height may be at most 720"}},
        {"OversizeOnTheCommandLine", "", {"--width=99999", "--height", "720"}, {}, 0,
         {"The width may be at most 1280 (the screen's current mode)"}},
        {"ANulByteBeforeTheFirstAnswer", std::string("\0" "1280\n720\n", 10), {}, {}, 0,
         {"Enter width: Enter height: The width must be a positive number; using the screen's 1280."},
         {"height must", "No height"}},
        {"WindowsLineEndings", "1280\r\n720\r\n", {}, {}, 0, {"Enter width: Enter height: "}, {"must", "at most"}},
        {"SatelliteNodesTenThousandDeep", "1280\n720\n", {},
         [](const fs::path& d) { replaceFile(d, "Models/Satellit.dae", deeplyNestedModel(10000)); }, 0,
         {"Failed to open Satellit.dea\nModels/Satellit.dae: nodes nest deeper than 256 levels"}},
        {"EarthNodesTenThousandDeep", "1280\n720\n", {},
         [](const fs::path& d) { replaceFile(d, "Models/Earth.dae", deeplyNestedModel(10000)); }, 255,
         {"Failed to open Earth.dea\nModels/Earth.dae: nodes nest deeper than 256 levels"}, {}, 2},
        {"AsteroidModelIsAFolder", "1280\n720\n", {},
         [](const fs::path& d) {
             fs::remove(d / "Models/Asteroid.dae");
             fs::create_directory(d / "Models/Asteroid.dae");
         },
         0, {"Failed to open Asteroid.dea\nModels/Asteroid.dae: the path is not a regular file"}},
        {"AsteroidModelIsAPipe", "1280\n720\n", {},
         [](const fs::path& d) {
             fs::remove(d / "Models/Asteroid.dae");
             mkfifo((d / "Models/Asteroid.dae").c_str(), 0644);
         },
         0, {"Failed to open Asteroid.dea\nModels/Asteroid.dae: the path is not a regular file"}},
        {"SatelliteDeclaresAHugeArray", "1280\n720\n", {},
         [](const fs::path& d) {
             std::string model = committed("Models/Satellit.dae");
             model.replace(model.find("count=\"") + 7, 0, "99999999");
             replaceFile(d, "Models/Satellit.dae", model);
         },
         0, {"Failed to open Satellit.dea\nModels/Satellit.dae: an array declares"}},
        {"AsteroidIndexListWithAStrayByte", "1280\n720\n", {},
         [](const fs::path& d) {
             // One byte the importer's index reader cannot step over; it
             // used to fill memory until the machine gave out.
             std::string model = committed("Models/Asteroid.dae");
             model[model.find("<p>") + 10] = '\xA7';
             replaceFile(d, "Models/Asteroid.dae", model);
         },
         0, {"Failed to open Asteroid.dea\nModels/Asteroid.dae: the number list of a <p> holds something else"}},
        {"MoonImageClaims30000Square", "1280\n720\n", {},
         [](const fs::path& d) {
             replaceFile(d, "Models/MoonUV_work.jpg", jpegClaiming("Models/MoonUV_work.jpg", 30000, 30000));
         },
         255, {"Error loading Image\nModels/MoonUV_work.jpg: the image is 30000 x 30000 pixels, larger than the"}},
        {"HomeImageClaimsNoWidth", "1280\n720\n", {},
         [](const fs::path& d) { replaceFile(d, "Models/Home.jpg", jpegClaiming("Models/Home.jpg", 0, 64)); }, 255,
         {"Error loading Image\nModels/Home.jpg: "}},
        {"SatelliteImageCutInHalf", "1280\n720\n", {},
         [](const fs::path& d) {
             const std::string jpeg = committed("Models/SatellitUV_work.jpg");
             replaceFile(d, "Models/SatellitUV_work.jpg", jpeg.substr(0, jpeg.size() / 2));
         },
         255, {"Error loading Image\nModels/SatellitUV_work.jpg: the image cannot be decoded"}},
        {"FlareImageIsAPipe", "1280\n720\n", {},
         [](const fs::path& d) {
             fs::remove(d / "Models/Lens Flare/Halo.bmp");
             mkfifo((d / "Models/Lens Flare/Halo.bmp").c_str(), 0644);
         },
         255, {"Error loading Image\nModels/Lens Flare/Halo.bmp: the path is not a regular file"}},
        {"FragmentShaderMissing", "1280\n720\n", {},
         [](const fs::path& d) { fs::remove(d / "Shader/texture.frag"); }, 255,
         {"failed to open shader file\nShader/texture.frag: the file does not exist"}},
        {"VertexShaderIsGarbage", "1280\n720\n", {},
         [](const fs::path& d) { replaceFile(d, "Shader/animation.vert", "\x01\x02 not GLSL {{{"); }, 255,
         {"failed to compile shader\nShader/animation.vert: the driver's log follows"}},
        {"ScreamMissing", "1280\n720\n", {}, [](const fs::path& d) { fs::remove(d / "Sound/Scream.wav"); }, 0,
         {"No sound from Sound/Scream.wav: the file does not exist"}},
        {"MusicIsGarbage", "1280\n720\n", {},
         [](const fs::path& d) { replaceFile(d, "Sound/DeepSpace.mp3", std::string(5000, '\x17')); }, 0,
         {"No sound from Sound/DeepSpace.mp3: the sound cannot be decoded"}},

        // Images in the layouts editors save: grey, palette, 1, 4, 8 and 16
        // bits, 48 bits and run-length coding all load, as their 32-bit
        // conversion; a 16-bit grey image has none and is refused by name.
        {"ImagesInEveryPixelLayout", "1280\n720\n", {},
         [](const fs::path& d) {
             replaceFile(d, "Models/Particle.jpg", convertedImage("Models/Particle.jpg", FreeImage_ConvertToGreyscale, FIF_JPEG));
             replaceFile(d, "Models/Lens Flare/BigGlow.bmp", imageKind("colour-8bit-rle.bmp"));
             replaceFile(d, "Models/Lens Flare/Halo.bmp", imageKind("grey-1bit.bmp"));
             replaceFile(d, "Models/Lens Flare/HardGlow.bmp", imageKind("colour-4bit.bmp"));
             replaceFile(d, "Models/Lens Flare/Streaks.bmp", imageKind("colour-16bit.bmp"));
             replaceFile(d, "Models/AltimeterNeedle.jpg", imageKind("colour-48bit.png"));
             replaceFile(d, "Models/hoehenmesser_green.jpg", imageKind("colour-8bit.png"));
             replaceFile(d, "Models/hoehenmesser_red.jpg", imageKind("grey-8bit.bmp"));
         },
         0, {}, {"Error", "rror loading"}},
        {"ParticleIsASixteenBitGreyImage", "1280\n720\n", {},
         [](const fs::path& d) { replaceFile(d, "Models/Particle.jpg", imageKind("grey-16bit.png")); }, 255,
         {"Error loading Image\nModels/Particle.jpg: the image cannot be converted to 32-bit colour"}},

        // Recordings a player edits or finds: an hour-long frame no longer
        // freezes the replay; an endless line costs one line's memory; a
        // byte-order mark is skipped.
        HostileCase{"ReplayWithAnHourLongFrameEndedByEscape", "", {"--replay", "long.rec"},
                    [](const fs::path& d) { replaceFile(d, "long.rec", recordingWith(1, 0.02, 3600)); }, 0,
                    {"summary: "}}
            .endedByEscape(),
        HostileCase{"ReplayWithAnHourLongFrameEndedByKill", "", {"--replay", "long.rec"},
                    [](const fs::path& d) { replaceFile(d, "long.rec", recordingWith(1, 0.02, 3600)); }, 0,
                    {"summary: "}}
            .endedBy(SIGTERM),
        HostileCase{"ReplayFromAnEndlessDevice", "", {"--replay", "/dev/zero"}, {}, 2,
                    {"quorvel: /dev/zero: cannot be read (a character device, not a regular file)"}}
            .holdingAtMost(400),
        {"ReplayBeginningWithAByteOrderMark", "", {"--replay", "bom.rec"},
         [](const fs::path& d) { replaceFile(d, "bom.rec", recordingWith(20, 0.05, 0.05, "\xEF\xBB\xBF")); }, 0,
         {"summary: "}, {"bom.rec:"}},

        // Ending a recorded game from the terminal ends it as Escape does:
        // the recording gets its end line and replays.
        HostileCase{"CtrlCWhileRecording", "", {"--record", "run.rec", "--width", "640", "--height", "360"}, {}, 0,
                    {"summary: "}}
            .endedBy(SIGINT)
            .leaving([](const fs::path& d) { recordingReplays(d / "run.rec"); }),
        HostileCase{"KillWhileRecording", "", {"--record", "run.rec", "--width", "640", "--height", "360"}, {}, 0,
                    {"summary: "}}
            .endedBy(SIGTERM)
            .leaving([](const fs::path& d) { recordingReplays(d / "run.rec"); }),
        HostileCase{"TerminalClosedWhileRecording", "", {"--record", "run.rec", "--width", "640", "--height", "360"},
                    {}, 0, {"summary: "}}
            .endedBy(SIGHUP)
            .leaving([](const fs::path& d) { recordingReplays(d / "run.rec"); }),

        // Whatever cannot be written is said in one line and ends with 1.
        HostileCase{"RecordingToAFullDevice", "", {"--record", "/dev/full", "--width", "640", "--height", "360"}, {},
                    1, {"quorvel: /dev/full: the recording could not be written completely"}}
            .endedByEscape(),
        {"PicturesIntoAFolderNothingCanBeMadeIn", "", {"--screenshots", "/proc", "--width", "640", "--height", "360"},
         {}, 2, {"quorvel: /proc: cannot hold pictures ("}},
        HostileCase{"APictureThatCannotBeWritten", "", {"--screenshots", "pics", "--width", "640", "--height", "360"},
                    [](const fs::path& d) { fs::create_directories(d / "pics/01-home-screen.png"); }, 1,
                    {"/pics/01-home-screen.png: the picture could not be written"}}
            .endedByEscape(),
        HostileCase{"AContactSheetThatCannotBeWritten", "",
                    {"--screenshots", "pics", "--width", "640", "--height", "360"},
                    [](const fs::path& d) { fs::create_directories(d / "pics/contact-sheet.png"); }, 1,
                    {"/pics/contact-sheet.png: the contact sheet could not be written"}}
            .endedByEscape(),
        HostileCase{"HelpToAFullDevice", "", {"--help"}, {}, 1, {"quorvel: write error: No space left on device"}}
            .printingTo("/dev/full"),
        HostileCase{"VersionToAFullDevice", "", {"--version"}, {}, 1,
                    {"quorvel: write error: No space left on device"}}
            .printingTo("/dev/full"),

        // The player's own files. Two games finishing together into one
        // data folder keep both results, and the best files are the better
        // jump's.
        HostileCase{"TwoDemoGamesIntoOneDataFolder", "", {"--demo", "--width", "320", "--height", "240", "--windowed"},
                    {}, 0, {"summary: won"}}
            .startedTwiceAtOnce()
            .takingAtMost(240)
            .leaving(bothResultsKept),
        // Only regular files are read: a FIFO is named and never waited on.
        {"SettingsFileIsAFifo", "", {"--width", "640", "--height", "360", "--windowed"},
         [](const fs::path& d) { placeFifo(settingsFile(d)); }, 0,
         {"settings.conf: a FIFO, not a regular file; playing with the default settings, none are kept"}},
        {"RecordsFileIsAFifo", "", {"--records"}, [](const fs::path& d) { placeFifo(playerData(d) / "records.txt"); },
         0, {"records.txt: a FIFO, not a regular file; results are kept for this run only", "Best jumps in "}},
        {"BestTrackIsAFifo", "", {"--width", "640", "--height", "360", "--windowed"},
         [](const fs::path& d) {
             placeFile(playerData(d) / "best.rec", recordingWith(20, 0.05, 0.05));
             placeFifo(playerData(d) / "best.track");
         },
         0, {"best.track: a FIFO, not a regular file; the ghost is off"}},
        {"ReplayFromAFifo", "", {"--replay", "pipe.rec"}, [](const fs::path& d) { mkfifo((d / "pipe.rec").c_str(), 0644); },
         2, {"quorvel: ", "/pipe.rec: cannot be read (a FIFO, not a regular file)"}},
        {"ReplayOfAFolder", "", {"--replay", "Models"}, {}, 2,
         {"quorvel: ", "/Models: cannot be read (a folder, not a regular file)"}},
        // What the game writes, it reads back: a settings file of bad lines
        // saved from the options screen stays within what the reader takes.
        HostileCase{"SettingsOfBadLinesUpToTheLimitSaved", "", {},
                    [](const fs::path& d) {
                        std::string text = kSmallWindow + "music_volume = 100\n";
                        const std::string bad(4000, 'x');
                        while (text.size() + bad.size() + 1 <= app::kSettingsFileLimitBytes) text += bad + "\n";
                        placeFile(settingsFile(d), text);
                    },
                    0, {"settings.conf:5: expected \"key = value\"", "settings.conf: the oldest "}, {}, 1}
            .pressing({"o", "Right", "Down", "Down", "Left", "Escape"})
            .leaving(settingsReadBackQuietly),
        HostileCase{"SettingsWithALineOfThreeMegabytesSaved", "", {},
                    [](const fs::path& d) {
                        placeFile(settingsFile(d), kSmallWindow + std::string(3u << 20, 'y') + "\nmusic_volume = 100\n");
                    },
                    0, {"settings.conf:4: the line is longer than 4096 characters"}}
            .pressing({"o", "Right", "Down", "Down", "Left", "Escape"})
            .leaving(settingsReadBackQuietly),
        // A byte-order mark before the first line is not part of it.
        {"SettingsBeginningWithAByteOrderMark", "", {},
         [](const fs::path& d) { placeFile(settingsFile(d), "\xEF\xBB\xBF" + kSmallWindow); }, 0, {},
         {"settings.conf:", "Enter width"}},
        {"RecordsBeginningWithAByteOrderMark", "", {"--records"},
         [](const fs::path& d) {
             placeFile(playerData(d) / "records.txt", "\xEF\xBB\xBFquorvel-records 1\n" + kResultLine + "\n");
         },
         0, {" 1    999  won"}, {"moved it aside", "line 1"}},
        // A damaged field is quoted short, its control characters shown, not sent to the terminal.
        HostileCase{"RecordsFieldOfTenMegabytesWithAnEscapeSequence", "", {"--records"},
                    [](const fs::path& d) {
                        placeFile(playerData(d) / "records.txt", "quorvel-records 1\n\x1B[2J" + std::string(10u << 20, 'A') +
                                                                     kResultLine.substr(20) + "\n");
                    },
                    0, {"records.txt line 2: \"\\x1B[2J" + std::string(36, 'A') + "...\" is not a date"},
                    {"\x1B"}}
            .printingAtMost(4096),
        // Standard output that takes nothing: the write fails, the game says
        // so and ends with 1 (never by SIGPIPE, never hanging in the window
        // system's shutdown), the recording whole.
        HostileCase{"SummaryIntoAPipeWithoutAReader", "", {"--record", "run.rec", "--width", "640", "--height", "360"},
                    {}, 1, {"quorvel: write error: Broken pipe"}}
            .printingInto(Output::BrokenPipe)
            .endedByEscape()
            .leaving([](const fs::path& d) { recordingReplays(d / "run.rec"); }),
        HostileCase{"SummaryWithStandardOutputClosed", "", {"--record", "run.rec", "--width", "640", "--height", "360"},
                    {}, 1, {"quorvel: write error: Bad file descriptor"}}
            .printingInto(Output::Closed)
            .endedByEscape()
            .leaving([](const fs::path& d) { recordingReplays(d / "run.rec"); }),
        // A best.track larger than the game ever writes is refused unread.
        {"BestTrackLargerThanTheGameWrites", "", {"--width", "640", "--height", "360", "--windowed"},
         [](const fs::path& d) {
             placeFile(playerData(d) / "records.txt", "quorvel-records 1\n" + kResultLine + "\n");
             placeFile(playerData(d) / "best.rec", recordingWith(20, 0.05, 0.05));
             placeTrack(playerData(d) / "best.track", app::kLargestTrackBytes / 50);
         },
         0, {"best.track: larger than ", "; the ghost is off"}},
    };
}

class HostileInputTest : public ::testing::TestWithParam<HostileCase> {
protected:
    // The time a normal start takes on this machine now, from launch until
    // the game has ended after an Escape pressed as soon as its window showed.
    static void SetUpTestSuite() {
        VirtualDisplay display;
        ScratchDirectory folder;
        linkDataFolder(folder.path());
        Handling escape;
        escape.escape = true;
        const Ending normal = runGame(display, folder.path(), "1280\n720\n", {}, escape, 120);
        normalStartSeconds = normal.exited && normal.status == 0 ? normal.seconds : 60;
        std::printf("A normal start and Escape take %.1f s here; each case gets %.1f s.\n", normalStartSeconds,
                    normalStartSeconds + 5);
    }
    static double normalStartSeconds;
};
double HostileInputTest::normalStartSeconds = 60;

TEST_P(HostileInputTest, EndsWithoutASignalWithItsStatusAndMessageInTime) {
    const HostileCase& c = GetParam();
    VirtualDisplay display;
    ASSERT_TRUE(display.ready());
    ScratchDirectory folder;
    linkDataFolder(folder.path());
    if (c.spoil) c.spoil(folder.path());

    Handling handling = c.handling ? *c.handling : Handling{};
    if (!c.handling) handling.escape = c.status == 0;
    // Keys pressed on the way take their 1.5 s each on top.
    const double bound = c.mostSeconds ? c.mostSeconds : normalStartSeconds + 5 + 1.5 * handling.keys.size();
    const std::vector<Ending> endings = runGames(display, folder.path(), c.input, c.args, handling, bound + 30);

    for (const Ending& ending : endings) {
        EXPECT_EQ(ending.signal, 0) << "ended by signal " << ending.signal << "\n" << ending.output;
        ASSERT_TRUE(ending.exited) << "still running after " << ending.seconds << " s\n" << ending.output;
        EXPECT_EQ(ending.status, c.status) << ending.output;
        EXPECT_LE(ending.seconds, bound) << "a normal start takes " << normalStartSeconds << " s";
        size_t from = 0;
        for (const std::string& line : c.said) {
            const size_t at = ending.output.find(line, from);
            EXPECT_NE(at, std::string::npos) << "missing: " << line << "\n" << ending.output.substr(0, 20000);
            if (at != std::string::npos) from = at + line.size();
        }
        if (!c.said.empty()) {
            int times = 0;
            for (size_t at = 0; (at = ending.output.find(c.said[0], at)) != std::string::npos; at += c.said[0].size())
                ++times;
            EXPECT_LE(times, c.timesSaid) << ending.output.substr(0, 20000);
        }
        for (const std::string& piece : c.unsaid)
            EXPECT_EQ(ending.output.find(piece), std::string::npos) << ending.output.substr(0, 20000);
        if (c.mostMegabytes) {
            EXPECT_LE(ending.peakMegabytes, c.mostMegabytes) << ending.output;
        }
        if (c.mostOutputBytes) {
            EXPECT_LE(ending.output.size(), c.mostOutputBytes) << ending.output.substr(0, 2000);
        }
    }
    if (c.check) c.check(folder.path());
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInputTest, ::testing::ValuesIn(hostileCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel::testing
