// The settings file as text a person can edit: "key = value" lines, "#"
// comments and blank lines.
//
// Reading never fails: a line that cannot be understood (no "=", an unknown
// value, a value out of range, a NUL byte, a line longer than any real
// setting) is reported with its line number, its key keeps the default, and
// the line itself is remembered. Writing keeps the file as the player left
// it: comments, blank lines and keys this version does not know stay where
// they were, known keys get their current values in place, keys not yet in
// the file are added at the end, and a line that was not understood stays as
// a comment that says why, so nothing the player wrote is lost.
//
// What is written reads back without a new complaint: a kept comment is cut
// to the longest line the reader takes, and a file that would grow past
// the largest the reader takes loses its oldest kept lines first (those not
// understood, then the player's own comments and unknown keys), never a
// setting. A byte-order mark some editors put first is skipped, and not
// written back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/Settings.h"

namespace quorvel::app {

// One line of the file as read, without its line end ("\n" or "\r\n").
struct SettingsLine {
    enum class Kind {
        Other,    // blank, comment, or a key this version does not know: written back as it was
        Setting,  // a known key, rewritten with its current value
        Bad,      // not understood: written back as a comment
    };
    Kind kind = Kind::Other;
    std::string text;
    std::string key;     // Setting: the key
    std::string reason;  // Bad: why
};

struct SettingsProblem {
    int line = 0;  // from 1
    std::string reason;
};

struct SettingsRead {
    Settings settings;
    std::vector<SettingsLine> lines;
    std::vector<SettingsProblem> problems;  // in line order
};

// Lines longer than this are not settings (the longest real one is about 40 characters).
constexpr std::size_t kLongestSettingsLine = 4096;
// A settings file is a few hundred bytes; anything past this is not one.
constexpr std::size_t kSettingsFileLimitBytes = 4u << 20;

SettingsRead parseSettings(std::string_view text);

// The file's new text for these settings, keeping the lines read before,
// at most kSettingsFileLimitBytes long; droppedLines (when given) gets the
// number of kept lines left out to stay within it. Width and height are
// written only when they have a value.
std::string writeSettings(const std::vector<SettingsLine>& lines, const Settings& settings,
                          std::size_t* droppedLines = nullptr, std::size_t limitBytes = kSettingsFileLimitBytes);

// The settings to save when another game may have saved since this one
// read the file: theirs (the file now) with every key whose value this run
// changed from base (the file as this run read it) set to ours. Were two
// actions then to share a key, the keys are all taken from ours, which the
// options screen keeps apart.
Settings mergeSettings(const Settings& base, const Settings& ours, const Settings& theirs);

// The value of one known key as the file writes it; empty for no value.
std::string settingValueText(const Settings& settings, const std::string& key);

// Sets one known key from its file text; false when the key is unknown or
// the value refused (settings unchanged then).
bool setSettingFromText(Settings& settings, const std::string& key, const std::string& value);

// The known keys in the order a new file lists them.
std::vector<std::string> knownSettingKeys();

}  // namespace quorvel::app
