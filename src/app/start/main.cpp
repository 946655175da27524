/*
 * Runs the start-up steps in order; the options and the data folder can each end the process with
 * a status before the game runs.
 */
#include "app/start/DataFolder.h"
#include "app/start/EntryPoint.h"
#include "app/start/LaunchOptions.h"
#include "platform/HugePageHeap.h"
#include "platform/StandardStreams.h"

int main(int argc, char* argv[]) {
    quorvel::platform::guardStandardStreams();  // before anything opens a file or a connection
    quorvel::platform::useHugePageHeap();
    quorvel::app::LaunchParse parse = quorvel::app::parseLaunchOptions(argc, argv);
    // Help and misuse are answered before the data folder is needed.
    if (const auto status = quorvel::app::handleLaunchOptions(parse, argv[0])) return *status;
    if (const auto status = quorvel::app::enterDataFolder(parse.options, argv[0])) return *status;
    return quorvel::app::runGame(parse.options);
}
