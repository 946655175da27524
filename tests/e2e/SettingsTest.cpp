// The settings file from outside: a size in it opens the window without
// questions, a bad line is named and the game still starts, the options
// screen changes a volume and the file then holds it, and a save killed at
// any moment leaves the old file or the new one, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "GameSession.h"
#include "app/data/SettingsText.h"

namespace quorvel::testing {
namespace {

class SettingsTest : public GameSession {
protected:
    std::filesystem::path settingsFile() const { return scratch.path() / "config" / "quorvel" / "settings.conf"; }

    std::unique_ptr<GameProcess> startWithSettings(const std::string& settings, const std::string& consoleInput = "") {
        scratch.write("config/quorvel/settings.conf", settings);
        GameLaunch launch;
        launch.environment = {{"XDG_CONFIG_HOME", (scratch.path() / "config").string()}};
        auto game = std::make_unique<GameProcess>(display, consoleInput, sourceDirectory(), launch);
        EXPECT_TRUE(display.waitForWindow("quorvel", 60)) << game->output();
        return game;
    }

    std::string geometry() {
        const auto out = display.run("xdotool search --name '^quorvel$' getwindowgeometry");
        if (!out) return "";
        const auto at = out->find("Geometry: ");
        return at == std::string::npos ? "" : out->substr(at + 10, out->find('\n', at) - at - 10);
    }

    // Waits until the game has drawn frames (the altitude read-out is grey
    // text near the gauge).
    void waitForFrames() { pause(4.0); }
};

TEST_F(SettingsTest, ASizeInTheFileOpensThatWindowWithoutQuestions) {
    auto game = startWithSettings("width = 800\nheight = 600\nfullscreen = false\n");
    waitForFrames();
    EXPECT_EQ(geometry(), "800x600");
    EXPECT_EQ(game->output().find("Enter width"), std::string::npos) << game->output();
    EXPECT_EQ(game->output().find("Enter height"), std::string::npos) << game->output();
    press("Escape", 0);
    EXPECT_EQ(game->waitForExit(30), 0) << game->output();
    EXPECT_EQ(readFile(settingsFile()), "width = 800\nheight = 600\nfullscreen = false\n") << "nothing saved";
}

TEST_F(SettingsTest, ABadLineIsNamedWithItsNumberAndTheGameStarts) {
    auto game = startWithSettings("# sizes\nwidth = 800\nheight = lots\nfullscreen = false\n", "600\n");
    waitForFrames();
    EXPECT_NE(game->output().find("settings.conf:3: expected a whole number"), std::string::npos) << game->output();
    EXPECT_NE(game->output().find("Enter height"), std::string::npos) << "the height is asked again";
    EXPECT_EQ(geometry(), "800x600");
    EXPECT_TRUE(game->running());
    press("Escape", 0);
    EXPECT_EQ(game->waitForExit(30), 0) << game->output();
}

TEST_F(SettingsTest, TheOptionsScreenChangesTheMusicVolumeAndClosingSavesIt) {
    auto game = startWithSettings("# kept\nwidth = 1280\nheight = 720\nfuture_key = 1\n");
    waitForFrames();
    // O opens on the home screen; Right turns to the sound page, two rows
    // down is the music volume, Left lowers it twice; Esc closes and saves
    // without quitting.
    for (const char* key : {"o", "Right", "Down", "Down", "Left", "Left"}) press(key, 0.8);
    press("Escape", 2.0);
    EXPECT_TRUE(game->running()) << "Esc on the options screen does not quit\n" << game->output();
    const std::string saved = readFile(settingsFile());
    EXPECT_NE(saved.find("music_volume = 80\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.rfind("# kept\nwidth = 1280\nheight = 720\nfuture_key = 1\n", 0), 0u) << saved;

    press("Escape", 0);  // now it quits
    EXPECT_EQ(game->waitForExit(30), 0) << game->output();
}

// Runs the save loop, kills it at a random moment, and returns the file.
std::string killedMidSave(const std::filesystem::path& folder, std::mt19937& random) {
    int ready[2];
    if (pipe(ready) != 0) return "";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(ready[1], 1);
        close(ready[0]);
        execl(QUORVEL_SAVE_LOOP, QUORVEL_SAVE_LOOP, folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    char word[8];
    [[maybe_unused]] const ssize_t got = read(ready[0], word, sizeof word);  // "saving": the loop has begun
    close(ready[0]);
    usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return readFile(folder / "settings.conf");
}

TEST_F(SettingsTest, ASaveKilledAtAnyMomentLeavesTheOldFileOrTheNewOneWhole) {
    // A large file, so a write cut short would show.
    std::string original = "# the player's notes\n";
    for (int i = 0; i < 4000; ++i) original += "# note " + std::to_string(i) + ": keep this line as it is\n";
    original += "music_volume = 50\n";
    const std::filesystem::path folder = scratch.path() / "quorvel";
    scratch.write("quorvel/settings.conf", original);

    const app::SettingsRead read = app::parseSettings(original);
    app::Settings low = read.settings, high = read.settings;
    low.musicVolume = 10;
    high.musicVolume = 90;
    const std::string lowText = app::writeSettings(read.lines, low), highText = app::writeSettings(read.lines, high);

    std::mt19937 random(17);
    int seen[3] = {0, 0, 0};
    for (int kill = 0; kill < 120; ++kill) {
        const std::string left = killedMidSave(folder, random);
        const int which = left == original ? 0 : left == lowText ? 1 : left == highText ? 2 : -1;
        ASSERT_NE(which, -1) << "kill " << kill << " left " << left.size() << " bytes that are neither file";
        seen[which] += 1;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename() != "settings.conf") std::filesystem::remove(entry.path());  // a killed save's temporary
    }
    EXPECT_GT(seen[1] + seen[2], 0) << "the loop never finished a save before the kill";
}

}  // namespace
}  // namespace quorvel::testing
