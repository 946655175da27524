// The real game against what a hostile or careless user can give it: console
// answers and command-line sizes of any size and shape, and broken, huge,
// misnamed or strange files in place of the game's data. One table; each
// case runs the binary in a copy of the data folder with one thing spoiled
// and asserts that it ends without a signal, with the expected status, with
// a message that names the file where there is one, and within the time of a
// normal start plus 5 s.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/Fixtures.h"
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
    std::string output;      // standard output and standard error together
};

// Runs the game binary in `folder` with console input and arguments. With
// `escape`, presses Escape on the display every half second once its window
// exists, as a player ending the game at once. Gives up after `limit`.
Ending runGame(const VirtualDisplay& display, const fs::path& folder, const std::string& input,
               const std::vector<std::string>& args, bool escape, double limit) {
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
    const fs::path outputFile = folder / "game-output.txt";
    int inputPipe[2];
    Ending ending;
    if (pipe(inputPipe) != 0) return ending;
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(inputPipe[0], 0);
        dup2(out, 1);
        dup2(out, 2);
        close(inputPipe[0]);
        close(inputPipe[1]);
        if (chdir(folder.c_str()) != 0) _exit(126);
        setenv("DISPLAY", display.name().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("QUORVEL_DATA");
        const std::string binary = gameBinary().string();
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(inputPipe[0]);
    signal(SIGPIPE, SIG_IGN);  // a game that ends before reading all its input
    for (size_t done = 0; done < input.size();) {
        const ssize_t n = write(inputPipe[1], input.data() + done, input.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(inputPipe[1]);

    auto lastEscape = start;
    bool windowSeen = false;
    while (true) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ending.exited = WIFEXITED(status);
            ending.status = ending.exited ? WEXITSTATUS(status) : -1;
            ending.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            break;
        }
        const auto now = Clock::now();
        if (std::chrono::duration<double>(now - start).count() > limit) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        if (escape && (windowSeen || (windowSeen = display.waitForWindow("quorvel", 0.01))) &&
            now - lastEscape > std::chrono::milliseconds(500)) {
            display.key("Escape");
            lastEscape = now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ending.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ending.output = readFile(outputFile);
    return ending;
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
        const Ending normal = runGame(display, folder.path(), "1280\n720\n", {}, true, 120);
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

    const double bound = normalStartSeconds + 5;
    const Ending ending = runGame(display, folder.path(), c.input, c.args, c.status == 0, bound + 30);

    EXPECT_EQ(ending.signal, 0) << "ended by signal " << ending.signal << "\n" << ending.output;
    ASSERT_TRUE(ending.exited) << "still running after " << ending.seconds << " s\n" << ending.output;
    EXPECT_EQ(ending.status, c.status) << ending.output;
    EXPECT_LE(ending.seconds, bound) << "a normal start takes " << normalStartSeconds << " s";
    size_t from = 0;
    for (const std::string& line : c.said) {
        const size_t at = ending.output.find(line, from);
        EXPECT_NE(at, std::string::npos) << "missing: " << line << "\n" << ending.output;
        if (at != std::string::npos) from = at + line.size();
    }
    if (!c.said.empty()) {
        int times = 0;
        for (size_t at = 0; (at = ending.output.find(c.said[0], at)) != std::string::npos; at += c.said[0].size())
            ++times;
        EXPECT_LE(times, c.timesSaid) << ending.output;
    }
    for (const std::string& piece : c.unsaid) EXPECT_EQ(ending.output.find(piece), std::string::npos) << ending.output;
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInputTest, ::testing::ValuesIn(hostileCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel::testing
