// The settings file from outside: a size in it opens the window without
// questions and the command line's wins over it for one run, a bad line is
// named and the game still starts, the options screen changes a volume and
// the file then holds it, two games saving at once, killed at any moment,
// leave a whole file that keeps every save that finished, and without a
// file the HUD's text grows with a tall screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GameSession.h"
#include "ScreenReading.h"
#include "app/data/SettingsStore.h"
#include "app/data/SettingsText.h"
#include "support/SaverProcess.h"

namespace quorvel::testing {
namespace {

class SettingsTest : public GameSession {
protected:
    std::filesystem::path settingsFile() const { return scratch.path() / "config" / "quorvel" / "settings.conf"; }

    std::unique_ptr<GameProcess> startWithSettings(const std::string& settings, const std::string& consoleInput = "",
                                                   const std::vector<std::string>& arguments = {}) {
        scratch.write("config/quorvel/settings.conf", settings);
        GameLaunch launch;
        launch.arguments = arguments;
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

TEST_F(SettingsTest, SizesOnTheCommandLineWinOverTheFileForTheirRunAndAreNotSaved) {
    const std::string file = "width = 800\nheight = 600\nfullscreen = false\n";
    auto game = startWithSettings(file, "", {"--width", "640", "--height", "480"});
    waitForFrames();
    EXPECT_EQ(geometry(), "640x480");
    EXPECT_EQ(game->output().find("Enter"), std::string::npos) << game->output();
    press("Escape", 0);
    EXPECT_EQ(game->waitForExit(30), 0) << game->output();
    EXPECT_EQ(readFile(settingsFile()), file);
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
    // The answer is kept through the one save, which keeps the bad line as a comment.
    const std::string saved = readFile(settingsFile());
    EXPECT_EQ(saved.rfind("# sizes\nwidth = 800\n# not understood (expected a whole number, not \"lots\"): height = lots\n"
                          "fullscreen = false\n",
                          0),
              0u)
        << saved;
    const app::SettingsRead read = app::parseSettings(saved);
    EXPECT_TRUE(read.problems.empty()) << read.problems.front().reason;
    EXPECT_EQ(read.settings.height, 600);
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

// Two games saving their settings into one folder over and over, each
// changing its own key, killed together at random moments: whatever moment
// they die at, the file is whole (exactly what a save writes for the values
// it holds, every line of the player's kept), and it holds each game's last
// finished save, or the one it was in the middle of.
TEST_F(SettingsTest, TwoGamesSavingKilledAtAnyMomentLeaveAWholeFileWithEveryFinishedSave) {
    // A large file, so a write cut short would show.
    std::string original = "# the player's notes\n";
    for (int i = 0; i < 4000; ++i) original += "# note " + std::to_string(i) + ": keep this line as it is\n";
    original += "music_volume = 50\neffects_volume = 50\n";
    const std::filesystem::path folder = scratch.path() / "quorvel";
    scratch.write("quorvel/settings.conf", original);
    const app::SettingsRead read = app::parseSettings(original);

    struct Game {
        const char* key;
        int last;  // the value of its last finished save
    };
    Game games[2] = {{"music_volume", 50}, {"effects_volume", 50}};
    std::mt19937 random(17);
    int finishedSaves = 0;
    for (int round = 0; round < 120; ++round) {
        std::unique_ptr<SaverProcess> savers[2];
        for (int g = 0; g < 2; ++g) {
            savers[g] = std::make_unique<SaverProcess>(QUORVEL_SAVE_LOOP, std::vector<std::string>{folder.string(), games[g].key});
            std::string line;
            ASSERT_TRUE(savers[g]->waitForLine(line, 30)) << "the loop did not start";  // "saving"
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        for (int g = 0; g < 2; ++g) {
            ASSERT_TRUE(savers[g]->kill()) << games[g].key << " ended by itself in round " << round;
            for (const std::string& line : savers[g]->lines())
                if (line.rfind("saved ", 0) == 0) games[g].last = std::stoi(line.substr(6)), ++finishedSaves;
        }

        const std::string left = readFile(folder / "settings.conf");
        const app::SettingsRead now = app::parseSettings(left);
        ASSERT_TRUE(now.problems.empty()) << "round " << round << ": line " << now.problems[0].line;
        ASSERT_EQ(left, app::writeSettings(read.lines, now.settings))
            << "round " << round << " left " << left.size() << " bytes that no save writes";
        const int values[2] = {now.settings.musicVolume, now.settings.effectsVolume};
        for (int g = 0; g < 2; ++g) {
            ASSERT_TRUE(values[g] == games[g].last || values[g] == (games[g].last + 1) % 101)
                << "round " << round << ": " << games[g].key << " is " << values[g] << ", its last finished save "
                << games[g].last;
            games[g].last = values[g];  // the next loop goes on from the file
        }
        // What a killed save can leave besides the file: its temporary and the lock.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "settings.conf" || name == ".lock" || name.rfind("settings.conf.tmp-", 0) == 0) << name;
        }
    }
    std::printf("240 kills in 120 rounds, %d saves finished before them, none lost\n", finishedSaves);
    EXPECT_GT(finishedSaves, 100) << "the loops hardly saved before the kills";

    // The next save that ends clears up what the killed ones left.
    app::SettingsStore store = app::loadSettings(folder);
    ASSERT_TRUE(app::saveSettings(store, store.settings));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"settings.conf"});
}

// How tall the statistics line's capitals stand (pixels): the longest run
// of the HUD's solid grey down one column of its first words, "Frame Time",
// at the bottom left of a screen of any size. Stars are dots, a few pixels
// at most.
int statisticsCapitalHeight(const Screenshot& shot) {
    int longest = 0;
    for (int x = 0; x < shot.width / 16; ++x)
        for (int y = shot.height - shot.height / 12, run = 0; y < shot.height; ++y) {
            run = hudTextSolidPixel(shot.at(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    return longest;
}

// The statistics line of a game without a settings file, full screen on a
// screen of this size (no one at the console, so the screen's own size).
int statisticsCapitalHeightOn(int width, int height) {
    VirtualDisplay display(width, height);
    EXPECT_TRUE(display.ready());
    ScratchDirectory scratch;
    GameLaunch launch;
    launch.standardInput = "/dev/null";
    GameProcess game(display, "", sourceDirectory(), launch);
    EXPECT_TRUE(display.waitForWindow("quorvel", 60)) << game.output();
    ::usleep(3000000);
    EXPECT_TRUE(display.key("F2"));
    int capitals = 0;
    for (int look = 0; look < 60 && capitals < 8; ++look) {
        ::usleep(500000);
        EXPECT_TRUE(display.screenshot(scratch.path() / "screen.png"));
        const auto shot = loadScreenshot(scratch.path() / "screen.png");
        if (shot && shot->width == width) capitals = statisticsCapitalHeight(*shot);
    }
    EXPECT_TRUE(display.key("Escape"));
    EXPECT_EQ(game.waitForExit(30), 0) << game.output();
    return capitals;
}

// hud_scale is "auto" unless the file says otherwise: 1 at 720 lines, 2 at 2160.
TEST(NoSettingsFile, TheHudScaleIsAutoSoTheStatisticsLineAt2160LinesIsTwiceItsHeightAt720) {
    const int at720 = statisticsCapitalHeightOn(1280, 720);
    const int at2160 = statisticsCapitalHeightOn(3840, 2160);
    std::printf("capitals of the statistics line: %d pixels at 720 lines, %d at 2160\n", at720, at2160);
    EXPECT_GE(at720, 11) << "an 18-pixel line's capitals";
    EXPECT_LE(at720, 14);
    EXPECT_NEAR(at2160, 2 * at720, 1);
}

}  // namespace
}  // namespace quorvel::testing
