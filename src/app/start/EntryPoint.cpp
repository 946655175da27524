#include "app/start/EntryPoint.h"

#include <GL/glew.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/start/InputSession.h"
#include "app/draw/TextOverlay.h"
#include "app/start/LaunchOptions.h"
#include "app/frame/MainLoop.h"
#include "app/options/OptionsScreen.h"
#include "app/options/PlayerOptions.h"
#include "app/frame/RecordKeeper.h"
#include "app/start/ScreenBounds.h"
#include "app/start/StartSize.h"
#include "app/world/World.h"
#include "platform/Console.h"
#include "platform/GlLoader.h"
#include "platform/Platform.h"
#include "platform/PlayerFolders.h"
#include "platform/QuitSignals.h"
#include "platform/ShutdownDeadline.h"
#include "platform/StandardStreams.h"
#include "render/ImageLimits.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {
// A teardown and a window system's shutdown take well under a second.
constexpr std::chrono::milliseconds kLongestShutdown(10000);

// A size that is given stands for the console answer, which is then not
// asked; nor is it when no one is there to answer.
StartDimension startDimension(const std::optional<int>& given, bool answersCanBeRead, const char* prompt) {
    StartDimension dimension;
    dimension.source = sizeSource(given, answersCanBeRead);
    if (dimension.source == SizeSource::Given) dimension.answer = platform::ConsoleAnswer{*given, false};
    if (dimension.source == SizeSource::Asked) dimension.answer = platform::askNumber(prompt);
    return dimension;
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
    loadPlayerOptions({launch.width, launch.height, launch.windowed, launch.timedemo, session.drivesKeys()});
    const Settings& settings = playerOptions().inEffect;
    // A replay opens the window at the recorded size, without questions.
    const bool answersCanBeRead = platform::answersCanBeRead();
    const StartDimension width = startDimension(session.replayWidth() ? session.replayWidth() : settings.width,
                                                answersCanBeRead, "Enter width: ");
    const StartDimension height = startDimension(session.replayHeight() ? session.replayHeight() : settings.height,
                                                 answersCanBeRead, "Enter height: ");
    session.install();

    if (!platform::init()) platform::exitWithStartupFailure("Failed to init glfw");

    const bool fullScreen = settings.fullscreen;
    int monitorWidth = 0, monitorHeight = 0;
    const bool haveMonitor = platform::backend().primaryVideoMode(monitorWidth, monitorHeight);
    int viewportWidth = 0, viewportHeight = 0;
    if (!fullScreen || !haveMonitor) platform::maxViewportSize(viewportWidth, viewportHeight);
    const ScreenBounds bounds = screenBounds(fullScreen, monitorWidth, monitorHeight, viewportWidth, viewportHeight);
    if (!haveMonitor && (outsideBound(width.answer.value, bounds.width) || outsideBound(height.answer.value, bounds.height))) {
        platform::terminate();
        platform::exitWithStartupFailure("failed to open window");
    }
    g.windowWidth = settleDimension("width", width, monitorWidth, bounds.width);
    g.windowHeight = settleDimension("height", height, monitorHeight, bounds.height);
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
    // The answers are kept as the window got them, so the next start asks
    // nothing and opens the same window.
    OpenedSize opened{g.windowWidth, g.windowHeight};
    platform::getWindowSize(opened.gotWidth, opened.gotHeight);
    if (const auto kept = withFirstRunSize(playerOptions().store.settings, width, height, opened))
        savePlayerSettings(*kept);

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
