// Where the game's data lives. Every file the game reads is named relative to
// one folder that holds Models/, Shader/ and Sound/, so the code that opens
// files keeps its short relative names; start-up picks that folder and makes
// it the working directory before anything is read and before the console
// questions, so a player is never asked for a size and then told the data is
// missing.
//
// The folder is the first of these that holds the data:
//   1. --data DIR, when given; it must hold the data (otherwise misuse),
//   2. the QUORVEL_DATA environment variable,
//   3. the working directory (a game started from the checkout's root),
//   4. the installed data beside the program (../share/quorvel from its
//      folder, found through /proc/self/exe, so an install can be moved),
//   5. the source tree the program was built in: the nearest folder at or
//      above the program's that holds the data and a CMakeLists.txt.
//
// The choice is a plain function of the facts gathered at start-up, so tests
// run it on scratch folders; enterDataFolder does the gathering and acting.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/start/LaunchOptions.h"

namespace quorvel::app {

// Whether the folder holds Models/, Shader/ and Sound/ (directories, or links
// to them).
bool holdsGameData(const std::filesystem::path& folder);

// What start-up knows when it looks for the data.
struct DataSearch {
    std::filesystem::path given;             // --data, empty when not given
    std::filesystem::path environment;       // QUORVEL_DATA, empty when unset or empty
    std::filesystem::path workingDirectory;  // absolute
    std::filesystem::path executable;        // the running program, links resolved; empty when unknown
    std::filesystem::path installedData;     // the data's folder relative to the program's, e.g. ../share/quorvel
};

// One place looked at, and why it was looked at.
struct DataCandidate {
    std::filesystem::path folder;  // absolute, normalised
    std::string why;               // e.g. "the working directory"
};

enum class DataOutcome {
    Found,           // folder holds the data
    GivenLacksData,  // --data named a folder without it: misuse
    NotFound,        // nothing held it: a start-up failure
};

struct DataChoice {
    DataOutcome outcome = DataOutcome::NotFound;
    std::filesystem::path folder;       // for Found and GivenLacksData
    std::vector<DataCandidate> tried;   // in the order looked at, up to the one found
};

DataChoice chooseDataFolder(const DataSearch& search);

// The start-up failure message for NotFound: every folder tried, one a line.
std::string dataNotFoundMessage(const DataChoice& choice);

// The misuse reason for GivenLacksData (one line, without "quorvel: ").
std::string givenLacksDataReason(const DataChoice& choice);

// Paths the player gave for files the game writes or reads besides its data
// (pictures, recordings) mean what they meant in the folder the game was
// started from; once start-up has moved into the data folder, relative ones
// would not. Makes them absolute against the start folder.
void anchorPlayerPaths(LaunchOptions& options, const std::filesystem::path& startFolder);

// Gathers the search from the process (working directory, QUORVEL_DATA,
// /proc/self/exe), chooses, and acts: on Found anchors the player's paths and
// changes into the folder, returning nothing; on GivenLacksData prints the
// usage and the reason on standard error and returns 2; on NotFound ends the
// process through the start-up failure path (status -1).
std::optional<int> enterDataFolder(LaunchOptions& options, const char* program);

}  // namespace quorvel::app
