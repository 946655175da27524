#include "app/start/EntryPoint.h"

#include <GL/glew.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/frame/InputSession.h"
#include "app/draw/TextOverlay.h"
#include "app/start/LaunchOptions.h"
#include "app/frame/MainLoop.h"
#include "app/options/OptionsScreen.h"
#include "app/options/PlayerOptions.h"
#include "app/frame/RecordKeeper.h"
#include "app/start/ScreenBounds.h"
#include "app/world/World.h"
#include "platform/Console.h"
#include "platform/GlLoader.h"
#include "platform/Platform.h"
#include "platform/PlayerFolders.h"
#include "platform/QuitSignals.h"
#include "platform/ShutdownDeadline.h"
#include "platform/StandardStreams.h"
#include "render/ImageLimits.h"
#include "state/GameState.h"

namespace quorvel::app {

namespace {
// A teardown and a window system's shutdown take well under a second.
constexpr std::chrono::milliseconds kLongestShutdown(10000);

// A size given on the command line stands for the console answer, which is
// then not asked.
platform::ConsoleAnswer answerFor(const std::optional<int>& given, const char* prompt) {
    if (given) return platform::ConsoleAnswer{*given, false};
    return platform::askNumber(prompt);
}
}  // namespace

int runGame(const LaunchOptions& launch) {
    GameState& g = gameState;
    // The results, the best jump and its ghost (a replay keeps no result).
    RecordKeeper keeper(launch.demo ? Jumper::Autopilot : Jumper::Player, launch.replayFile.empty(), !launch.noGhost);
    // Demo, pictures, recording and replay, and every jump's input for the records.
    InputSession session(launch, &keeper);
    std::string problem;
    if (!session.prepare(problem)) {
        std::fprintf(stderr, "quorvel: %s\n", problem.c_str());
        return 2;
    }
    keeper.open(platform::dataFolder());
    const RecordKeeperScope keeping(keeper);
    // The images decode while the player answers and the window and GL come
    // up. They are checked against the usual texture size limit now and
    // against this GL's own when they are uploaded.
    startDecodingSetupImages();
    openHudFont();  // a missing font ends the start before any question
    // The settings file, with the command line over it; a size in either
    // stands for the console answer.
    loadPlayerOptions(launch, session.drivesKeys());
    const Settings& settings = playerOptions().inEffect;
    // A replay opens the window at the recorded size, without questions.
    const platform::ConsoleAnswer width = answerFor(session.replayWidth() ? session.replayWidth() : settings.width, "Enter width: ");
    const platform::ConsoleAnswer height = answerFor(session.replayHeight() ? session.replayHeight() : settings.height, "Enter height: ");
    session.install();

    if (!platform::init()) platform::exitWithStartupFailure("Failed to init glfw");

    const bool fullScreen = settings.fullscreen;
    int monitorWidth = 0, monitorHeight = 0;
    const bool haveMonitor = platform::backend().primaryVideoMode(monitorWidth, monitorHeight);
    int viewportWidth = 0, viewportHeight = 0;
    if (!fullScreen || !haveMonitor) platform::maxViewportSize(viewportWidth, viewportHeight);
    const ScreenBounds bounds = screenBounds(fullScreen, monitorWidth, monitorHeight, viewportWidth, viewportHeight);
    if (!haveMonitor && (outsideBound(width.value, bounds.width) || outsideBound(height.value, bounds.height))) {
        platform::terminate();
        platform::exitWithStartupFailure("failed to open window");
    }
    g.windowWidth = resolveScreenDimension("width", width.value, width.endOfInput, monitorWidth, bounds.width);
    g.windowHeight = resolveScreenDimension("height", height.value, height.endOfInput, monitorHeight, bounds.height);
    std::fflush(stdout);
    if (!session.openRecording(g.windowWidth, g.windowHeight, problem)) {
        platform::terminate();
        std::fprintf(stderr, "quorvel: %s\n", problem.c_str());
        return 2;
    }
    // From here Ctrl+C, kill and a closed terminal end the game as Escape
    // does, at the end of the pass they come in (during the loading: of the
    // first pass).
    platform::catchQuitSignals();

    const auto mode = fullScreen ? platform::WindowMode::FullScreen : platform::WindowMode::Windowed;
    if (!platform::openWindow(g.windowWidth, g.windowHeight, mode)) {
        platform::terminate();
        platform::exitWithStartupFailure("failed to open window");
    }
    glViewport(0, 0, g.windowWidth, g.windowHeight);

    if (!platform::loadGlEntryPoints()) platform::exitWithStartupFailure("failed to init glew");
    render::noteMaxTextureSizeFromGl();  // for every image checked from now on, on whichever thread

    applySoundSettings(settings, g);  // before the introduction starts
    applyHudScale(settings, g);
    applyControlSettings(settings);
    setupWorld();
    // Without settings: swap interval 0, the loop runs as fast as the machine
    // allows; rules use dt.
    applyPacingSettings(settings);

    session.start();
    MainLoop(*session.backend()).run();
    closeOptionsScreen();
    const bool allWritten = session.finish();
    platform::releaseQuitSignals();
    // Everything is saved and said now; what is left is letting go of the
    // world and the window, which must not keep the game from ending.
    const int status = platform::checkedOutput(allWritten ? 0 : 1);
    const platform::ShutdownDeadline deadline(kLongestShutdown, status);

    teardownWorld();
    releaseWorldResources();  // after the last teardown, while the window lives
    platform::terminate();
    session.uninstall();
    return status;
}

}  // namespace quorvel::app
