// The game showing itself and playing back recordings, as the real binary:
// the newcomer's command without a display (the autopilot at the machine's
// real frame rate, pictures, the contact sheet and the summary line), the
// committed demo recording replayed as a time demo, and broken recordings
// refused before anything opens.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>

#include "GameSession.h"
#include "app/demo/ContactSheet.h"

namespace quorvel::testing {
namespace {

struct Finished {
    int status = -1;
    std::string output;  // standard output and standard error
};

Finished runShell(const std::string& command) {
    Finished done;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return done;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) done.output.append(buffer, n);
    const int status = pclose(pipe);
    done.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return done;
}

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::string game() { return quoted(gameBinary()); }

// The last line of the output that starts with prefix, or "".
std::string lineStarting(const std::string& output, const std::string& prefix) {
    std::istringstream in(output);
    std::string found;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) found = line;
    return found;
}

TEST(DemoTest, PlayShWithoutADisplayShowsAWonJumpOnAContactSheet) {
    const auto began = std::chrono::steady_clock::now();
    const Finished run = runShell("cd " + quoted(sourceDirectory()) + " && env -u DISPLAY QUORVEL_BUILD_DIR=" +
                                  quoted(gameBinary().parent_path()) + " SDL_AUDIODRIVER=dummy bash scripts/play.sh");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ASSERT_EQ(run.status, 0) << run.output;
    const std::filesystem::path sheet = sourceDirectory() / "out" / "contact-sheet.png";
    EXPECT_EQ(lineStarting(run.output, "contact sheet: "), "contact sheet: " + sheet.string()) << run.output;
    EXPECT_NE(lineStarting(run.output, "summary: won,"), "") << run.output;
    std::printf("play.sh took %.0f s\n", seconds);

    app::RgbImage image;
    ASSERT_TRUE(app::readPng(sheet.string(), image));
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sheet.parent_path()))
        pictures += std::regex_match(entry.path().filename().string(), std::regex("[0-9]{2}-.*\\.png"));
    // Home screen, jump start, landing band and win at the least.
    EXPECT_GE(pictures, 4);
    for (const char* moment : {"01-home-screen.png", "02-jump-start.png"})
        EXPECT_TRUE(std::filesystem::exists(sheet.parent_path() / moment)) << moment;
    EXPECT_GT(image.width, 2 * 320) << "thumbnails side by side";
    EXPECT_GT(image.height, 2 * 180) << "more than one row";
}

TEST(DemoTest, EscapeStillEndsTheDemo) {
    VirtualDisplay display;
    ASSERT_TRUE(display.ready());
    ScratchDirectory scratch;
    const std::filesystem::path output = scratch.path() / "demo.txt";
    // The demo in the background; Escape once its window has drawn a while.
    const Finished run = runShell(
        "cd " + quoted(sourceDirectory()) + " && export DISPLAY=" + display.name() + " SDL_AUDIODRIVER=dummy && (" +
        game() + " --demo --width 1280 --height 720 </dev/null >" + quoted(output) +
        " 2>&1 & game=$!; for i in $(seq 600); do xdotool search --name '^quorvel$' >/dev/null 2>&1 && break; "
        "sleep 0.1; done; sleep 3; xdotool key Escape; wait $game)");
    const std::string said = readFile(output);
    EXPECT_EQ(run.status, 0) << run.output << said;
    EXPECT_NE(lineStarting(said, "summary: quit,"), "") << said;
}

TEST(DemoTest, TheCommittedDemoRecordingWinsAgainAsATimeDemo) {
    VirtualDisplay display;
    ASSERT_TRUE(display.ready());
    const std::filesystem::path recording = sourceDirectory() / "bench" / "demo-jump.rec";
    const Finished run = runShell("cd " + quoted(sourceDirectory()) + " && DISPLAY=" + display.name() +
                                  " SDL_AUDIODRIVER=dummy " + game() + " --replay " + quoted(recording) +
                                  " --timedemo </dev/null");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex("timedemo: [0-9]+ frames, [0-9.]+ seconds, [0-9.]+ frames per "
                                                         "second\nsummary: ")))
        << run.output;
    // The line the recording run printed, kept next to the recording.
    std::string expected = readFile(sourceDirectory() / "bench" / "demo-jump.summary");
    expected = expected.substr(0, expected.find('\n'));
    EXPECT_EQ(lineStarting(run.output, "summary: "), expected);
}

TEST(DemoTest, ABrokenRecordingIsRefusedWithOneLineAndStatusTwo) {
    ScratchDirectory scratch;
    struct Case {
        const char* what;
        std::string content;  // empty name: no file at all
        std::string line;     // ":N:" the message names
    };
    const Case cases[] = {
        {"missing", "", ""},
        {"truncated", "quorvel-replay 1\nsize 640 480\nframe 0.05 320 240 0\nframe 0.0", ":4:"},
        {"unknown version", "quorvel-replay 7\nsize 640 480\nend 0\n", ":1:"},
        {"malformed", "quorvel-replay 1\nsize 640 480\nframe soon 320 240 0\nend 1\n", ":3:"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = scratch.path() / (std::string(c.what) + ".rec");
        if (!c.content.empty()) scratch.write(file.filename().string(), c.content);
        // No display at all: the file is refused before any window opens.
        const Finished run = runShell("env -u DISPLAY " + game() + " --replay " + quoted(file) + " </dev/null");
        EXPECT_EQ(run.status, 2) << c.what << ": " << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << c.what << ": " << run.output;
        EXPECT_EQ(run.output.rfind("quorvel: " + file.string() + c.line, 0), 0u) << c.what << ": " << run.output;
    }
}

}  // namespace
}  // namespace quorvel::testing
