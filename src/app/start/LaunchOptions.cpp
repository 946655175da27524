/*
 * Turns argv into a LaunchParse and, as a separate step, turns that into printed answers and an
 * exit status. parseLaunchOptions collects values in a getopt_long loop, then picks one action
 * from what was collected; an error on the way leaves through misuse with a reason.
 * handleLaunchOptions prints for that action and returns a status, or nothing when the game should
 * run. Parsing works through getopt's globals, so two threads must not parse at once.
 */
#include "app/start/LaunchOptions.h"

#include <getopt.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/data/RecordsStore.h"
#include "platform/StandardStreams.h"

#ifndef QUORVEL_VERSION
#define QUORVEL_VERSION "unknown"
#endif

namespace quorvel::app {

namespace {

// The ids lie above any character code because getopt_long returns ':' and '?' through the same
// int, and an option must not be mistaken for either.
enum OptionId {
    kWidth = 1000,
    kHeight,
    kWindowed,
    kData,
    kDemo,
    kScreenshots,
    kRecord,
    kReplay,
    kTimedemo,
    kRecords,
    kNoGhost,
    kHelp,
    kVersion,
};

// A null flag makes getopt_long return the id itself, and the zero entry ends the table.
// Unambiguous prefixes match too: --wid is taken as --width, while --w fits both width and
// windowed and is refused. An option added here also needs a case in parseLaunchOptions and a line
// in usageText.
const option kLongOptions[] = {
    {"width", required_argument, nullptr, kWidth},
    {"height", required_argument, nullptr, kHeight},
    {"windowed", no_argument, nullptr, kWindowed},
    {"data", required_argument, nullptr, kData},
    {"demo", no_argument, nullptr, kDemo},
    {"screenshots", required_argument, nullptr, kScreenshots},
    {"record", required_argument, nullptr, kRecord},
    {"replay", required_argument, nullptr, kReplay},
    {"timedemo", no_argument, nullptr, kTimedemo},
    {"records", no_argument, nullptr, kRecords},
    {"no-ghost", no_argument, nullptr, kNoGhost},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// A size must be a whole decimal number and nothing else; a number beyond
// the int range is clamped, so the bounds later treat it like a console
// answer of the same digits.
std::optional<int> parseSize(const char* text) {
    if (!text || !*text) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Without digits end stays at text; with trailing characters it stops before the terminator,
    // so "800x" gives nothing. "-5" passes here and is left to the bounds.
    if (end == text || *end != '\0') return std::nullopt;
    // Clamping comes before the cast, so 99999999999 becomes 2147483647 instead of a narrowed,
    // unrelated number.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Starts from a fresh LaunchParse, so options read before the error are dropped and the caller
// sees the defaults.
LaunchParse misuse(std::string reason) {
    LaunchParse parse;
    parse.action = LaunchAction::Misuse;
    parse.reason = std::move(reason);
    return parse;
}

}  // namespace

LaunchParse parseLaunchOptions(int argc, char* const argv[]) {
    LaunchParse parse;
    LaunchOptions& o = parse.options;
    bool help = false, version = false;

    // getopt_long keeps its position in globals; start afresh every time so
    // tests can parse many command lines in one process. Its own messages
    // are off: the reason is ours, printed after the usage.
    optind = 0;
    opterr = 0;
    // The copy brings its own terminating null, so the caller's array needs only argc entries. The
    // strings are still the caller's; the options copy the ones they keep.
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    int id, index = -1;
    // The '+' stops at the first argument that is not an option instead of reordering, and the ':'
    // makes a missing value come back as ':' rather than '?'.
    while ((id = getopt_long(argc, args.data(), "+:", kLongOptions, &index)) != -1) {
        // Catches "--data=". An empty string in LaunchOptions means not given, so it cannot serve
        // as a value. Only long options take values here, so index names the one just matched.
        if (optarg && !*optarg) return misuse(std::string("--") + kLongOptions[index].name + " needs a value");
        switch (id) {
            case kWidth:
            case kHeight: {
                // The next argument is taken as the value whatever it looks like: "--width
                // --height 5" is refused because "--height" is no number. When an option is
                // repeated, the last value stands.
                const auto value = parseSize(optarg);
                const char* name = id == kWidth ? "width" : "height";
                if (!value) return misuse(std::string("--") + name + " needs a whole number, not \"" + optarg + "\"");
                (id == kWidth ? o.width : o.height) = *value;
                break;
            }
            case kWindowed: o.windowed = true; break;
            case kData: o.dataDir = optarg; break;
            case kDemo: o.demo = true; break;
            case kScreenshots: o.screenshotsDir = optarg; break;
            case kRecord: o.recordFile = optarg; break;
            case kReplay: o.replayFile = optarg; break;
            case kTimedemo: o.timedemo = true; break;
            case kRecords: o.records = true; break;
            case kNoGhost: o.noGhost = true; break;
            case kHelp: help = true; break;
            case kVersion: version = true; break;
            // getopt_long has already stepped past the option that lacks its value, so its text is
            // at optind - 1.
            case ':': return misuse(std::string(args[optind - 1]) + " needs a value");
            default: return misuse(std::string("unknown option ") + args[optind - 1]);
        }
    }
    // Nothing after the first stray argument has been read, so "foo --help" is misuse and not a
    // request for help.
    if (optind < argc) return misuse(std::string("unexpected argument \"") + args[optind] + "\"");

    // The order is the precedence: help, version and records win over the combination checks, so
    // "--help --timedemo" prints the usage. Errors found in the loop have already returned, so
    // "--help --width abc" is still misuse.
    if (help) parse.action = LaunchAction::Help;
    else if (version) parse.action = LaunchAction::Version;
    else if (o.records) parse.action = LaunchAction::Records;
    else if (o.timedemo && o.replayFile.empty()) return misuse("--timedemo needs --replay FILE");
    else if (!o.recordFile.empty() && !o.replayFile.empty()) return misuse("--record and --replay cannot be used together");
    else if (o.demo && !o.replayFile.empty()) return misuse("--demo and --replay cannot be used together");
    return parse;
}

std::string usageText(const char* program) {
    std::string text = "Usage: ";
    // argv[0] may be null when a process is started with no arguments at all.
    text += program ? program : "quorvel";
    text +=
        " [OPTION]...\n"
        "Free-fall from near space to the Earth. Without options the first start\n"
        "asks for the screen width and height, keeps them in the settings, and\n"
        "runs full screen.\n"
        "\n"
        "  --width W          window width in pixels (skips the width question)\n"
        "  --height H         window height in pixels (skips the height question)\n"
        "  --windowed         a normal window on the desktop instead of full screen\n"
        "  --data DIR         read Models/, Shader/ and Sound/ from DIR\n"
        "  --demo             the autopilot plays a whole jump and exits\n"
        "  --screenshots DIR  save a picture at every phase change, and a contact sheet\n"
        "  --record FILE      write every frame's input to FILE\n"
        "  --replay FILE      play the input recorded in FILE\n"
        "  --timedemo         with --replay: render as fast as possible and report the speed\n"
        "  --records          print the ten best jumps kept and exit\n"
        "  --no-ghost         start without the ghost of the best jump (G shows it)\n"
        "  --help             show this help and exit\n"
        "  --version          show the version and exit\n"
        "\n"
        "Settings are kept in $XDG_CONFIG_HOME/quorvel/settings.conf (~/.config/quorvel/\n"
        "when unset), one \"key = value\" a line: fullscreen, width, height, vsync,\n"
        "frame_cap, master_volume, music_volume, effects_volume, mute, hud_scale,\n"
        "mouse_sensitivity, invert_look and key.ACTION for each action's key. O on the\n"
        "home screen or while paused opens the options screen that writes them; F7\n"
        "mutes. Options given here override the file for this run only.\n"
        "Every finished jump is kept in $XDG_DATA_HOME/quorvel/records.txt\n"
        "(~/.local/share/quorvel when unset) with its score: a landing at altitude\n"
        "A ft with C collisions scores round((10000 - A) / 8.5) - 100 x C, at least 0;\n"
        "a game over scores 0. The best jump is kept beside it as best.rec (play it\n"
        "with --replay) and best.track, and races every jump as a translucent ghost;\n"
        "a marker at the window's edge points to it when it is out of view, a line\n"
        "says how many seconds ahead or behind it is, and G shows or hides them all.\n";
    return text;
}

const char* versionText() { return QUORVEL_VERSION; }

std::optional<int> handleLaunchOptions(const LaunchParse& parse, const char* program, std::FILE* out,
                                       std::FILE* err) {
    switch (parse.action) {
        // An empty result, unlike status 0, tells the caller to go on and start the game.
        case LaunchAction::Run: return std::nullopt;
        // An answer that did not reach its reader (a full disk, a closed pipe)
        // is a failure, as the usual tools report it.
        case LaunchAction::Help:
            std::fputs(usageText(program).c_str(), out);
            return platform::checkedOutput(0, out, err);
        case LaunchAction::Version:
            std::fprintf(out, "quorvel %s\n", versionText());
            return platform::checkedOutput(0, out, err);
        case LaunchAction::Records: return platform::checkedOutput(printBestJumps(out, err), out, err);
        case LaunchAction::Misuse:
            // Both parts go to err, leaving out free of anything a script might read as an answer;
            // the reason comes last so the long usage does not push it out of sight.
            std::fputs(usageText(program).c_str(), err);
            std::fprintf(err, "quorvel: %s\n", parse.reason.c_str());
            return 2;
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    return 2;
}

}  // namespace quorvel::app
