// The command line: what a player or a script can ask for before the game
// starts. Every option is optional; with none the game starts exactly as it
// always has, asking for the screen size on the console.
//
// Parsing follows getopt_long habits: long options with "--name value" or
// "--name=value", --help and --version answer and end the process with 0,
// and misuse (an unknown option, a missing or malformed value, a stray
// argument) ends it with 2 after the usage and a one-line reason.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace quorvel::app {

struct LaunchOptions {
    // --- Window ---
    std::optional<int> width;   // pixels, as given; bounds are applied later
    std::optional<int> height;  // pixels, as given
    bool windowed = false;      // a decorated window instead of full screen

    // --- Data ---
    std::string dataDir;  // empty: searched for

    // --- Demo, pictures, record and replay ---
    bool demo = false;            // the autopilot plays a whole jump
    std::string screenshotsDir;   // empty: no pictures
    std::string recordFile;       // empty: nothing recorded
    std::string replayFile;       // empty: live input
    bool timedemo = false;        // with replayFile: render as fast as possible

    // --- Records ---
    bool records = false;  // print the table of best jumps and exit
    bool noGhost = false;  // start with the best jump's ghost hidden
};

enum class LaunchAction {
    Run,      // start the game with the options
    Help,     // print the usage, exit 0
    Version,  // print the version, exit 0
    Records,  // print the table of best jumps, exit 0
    Misuse,   // print the usage and the reason on standard error, exit 2
};

struct LaunchParse {
    LaunchAction action = LaunchAction::Run;
    LaunchOptions options;
    std::string reason;  // one line, for Misuse
};

// Reads argv. Does not print or exit; see handleLaunchOptions.
LaunchParse parseLaunchOptions(int argc, char* const argv[]);

// The usage text, ending with a newline.
std::string usageText(const char* program);

// The game's version, from the build.
const char* versionText();

// Prints what the parse asks for and returns the exit status for Help (0),
// Version (0), Records (0) and Misuse (2); returns nothing for Run. An
// answer that cannot be written gives "quorvel: write error: REASON" on err
// and 1.
std::optional<int> handleLaunchOptions(const LaunchParse& parse, const char* program,
                                       std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace quorvel::app
