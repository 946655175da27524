// The settings file's text: every kind of line a person or a broken editor
// can leave in it, what each one sets and says, and a save that keeps the
// player's own lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/data/SettingsText.h"

namespace quorvel::app {
namespace {

// Tests the settings text without touching a disk. Each LineCase is a one-line file that goes
// through parseSettings, and the chosen key is then read back as text with settingValueText, which
// shows either the new value or the default that a refused line leaves. The later tests use longer
// texts and feed the lines and settings from a read into writeSettings, then parse the result
// again to show that a save loses nothing.
struct LineCase {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    // A std::string and not a char pointer, because one case has a NUL in the middle.
    std::string text;
    std::string problemPart;  // empty: no problem expected
    std::string key;          // a key whose value the line sets (or keeps at default)
    std::string value;        // that key's value after reading
};

class OneLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(OneLine, SetsTheValueOrNamesTheLineAndKeepsTheDefault) {
    const LineCase& c = GetParam();
    const SettingsRead read = parseSettings(c.text);
    if (c.problemPart.empty()) {
        EXPECT_TRUE(read.problems.empty()) << (read.problems.empty() ? "" : read.problems.front().reason);
    } else {
        // An assertion and not an expectation, since the lines below index the first problem and
        // must not run when there is none.
        ASSERT_EQ(read.problems.size(), 1u);
        EXPECT_EQ(read.problems[0].line, 1);
        EXPECT_NE(read.problems[0].reason.find(c.problemPart), std::string::npos) << read.problems[0].reason;
    }
    if (!c.key.empty()) {
        // For a refused line this is the default: "width = 0" reads back as empty because width
        // has no default, and "master_volume = 101" as 100.
        EXPECT_EQ(settingValueText(read.settings, c.key), c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SettingsText, OneLine,
    ::testing::Values(
        LineCase{"width", "width = 800\n", "", "width", "800"},
        LineCase{"noSpaces", "height=600", "", "height", "600"},
        LineCase{"crlf", "fullscreen = false\r\n", "", "fullscreen", "false"},
        LineCase{"missingNewline", "music_volume = 40", "", "music_volume", "40"},
        LineCase{"upperCaseBool", "vsync = TRUE\n", "", "vsync", "true"},
        LineCase{"hudHalf", "hud_scale = 2.5\n", "", "hud_scale", "2.5"},
        LineCase{"hudAuto", "hud_scale = auto\n", "", "hud_scale", "auto"},
        LineCase{"hudOne", "hud_scale = 1\n", "", "hud_scale", "1"},
        LineCase{"sensitivity", "mouse_sensitivity = 0.5\n", "", "mouse_sensitivity", "0.5"},
        LineCase{"keyByName", "key.faster = f6\n", "", "key.faster", "F6"},
        LineCase{"keyLetter", "key.steer_left = j\n", "", "key.steer_left", "J"},
        LineCase{"comment", "# width = 3\n", "", "width", ""},
        LineCase{"indentedComment", "   # a note\n", "", "", ""},
        LineCase{"blank", "\n", "", "", ""},
        LineCase{"unknownKey", "colour = blue\n", "unknown key \"colour\"", "", ""},
        LineCase{"noEquals", "width 800\n", "expected \"key = value\"", "width", ""},
        LineCase{"emptyKey", "= 5\n", "no key", "", ""},
        LineCase{"notANumber", "width = wide\n", "expected a whole number", "width", ""},
        LineCase{"zeroWidth", "width = 0\n", "out of range", "width", ""},
        LineCase{"hugeWidth", "width = 99999999999999999999\n", "out of range", "width", ""},
        LineCase{"volumeHigh", "master_volume = 101\n", "out of range 0..100", "master_volume", "100"},
        LineCase{"volumeNegative", "effects_volume = -1\n", "expected a whole number", "effects_volume", "100"},
        LineCase{"badBool", "mute = yes\n", "expected true or false", "mute", "false"},
        LineCase{"hudOffStep", "hud_scale = 1.2\n", "not a step of 0.5", "hud_scale", "auto"},
        LineCase{"hudTooBig", "hud_scale = 4.5\n", "out of range", "hud_scale", "auto"},
        LineCase{"hudWord", "hud_scale = big\n", "expected auto", "hud_scale", "auto"},
        LineCase{"sensitivityLow", "mouse_sensitivity = 0.01\n", "out of range", "mouse_sensitivity", "1"},
        LineCase{"sensitivityNan", "mouse_sensitivity = nan\n", "expected a number", "mouse_sensitivity", "1"},
        LineCase{"frameCapHigh", "frame_cap = 5000\n", "out of range", "frame_cap", "0"},
        LineCase{"unknownKeyName", "key.pause = BANANA\n", "no key is called", "key.pause", "P"},
        LineCase{"escapeRefused", "key.pause = ESC\n", "ESC always quits", "key.pause", "P"},
        LineCase{"keyTaken", "key.faster = A\n", "A is already the key of steer_left", "key.faster", "K"},
        LineCase{"ghostKey", "key.ghost = j\n", "", "key.ghost", "J"},
        LineCase{"bestJumpsKey", "key.best_jumps = f1\n", "", "key.best_jumps", "F1"},
        LineCase{"helpKey", "key.help = KPENTER\n", "", "key.help", "KPENTER"},
        LineCase{"ghostsKeyTaken", "key.pause = G\n", "G is already the key of ghost", "key.pause", "P"},
        LineCase{"helpsKeyTaken", "key.recover = H\n", "H is already the key of help", "key.recover", "SPACE"},
        LineCase{"nul", std::string("width = 8\0" "00\n", 12), "NUL", "width", ""},
        LineCase{"megabyteLine", "width = " + std::string(1 << 20, '9') + "\n", "longer than", "width", ""},
        LineCase{"byteOrderMark", "\xEF\xBB\xBFwidth = 800\n", "", "width", "800"},
        LineCase{"twoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBFwidth = 800\n", "", "width", "800"},
        LineCase{"escapeInValue", "mute = \x1B[2J\n", "expected true or false, not \"\\x1B[2J\"", "mute", "false"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(SettingsText, ProblemsCarryTheirOwnLineNumbers) {
    const SettingsRead read = parseSettings("# mine\nwidth = 800\r\nheight = tall\n\nmute = maybe");
    ASSERT_EQ(read.problems.size(), 2u);
    EXPECT_EQ(read.problems[0].line, 3);
    EXPECT_EQ(read.problems[1].line, 5);
    EXPECT_EQ(read.settings.width, 800);
    EXPECT_FALSE(read.settings.height.has_value());
}

TEST(SettingsText, TwoActionsOnOneKeyKeepTheFirstAndRefuseTheLater) {
    // Taken together the first two lines swap D and K; the third wants K
    // again and gives way, keeping slower on M.
    const SettingsRead read = parseSettings("key.steer_right = K\nkey.faster = D\nkey.slower = K\n");
    // K is the default key of faster, so a check of this line alone against the defaults would
    // refuse it. It is accepted because faster moves to D in the same file. In the keyTaken case
    // steer_left stays on A, so there the line is refused.
    EXPECT_EQ(settingValueText(read.settings, "key.steer_right"), "K");
    EXPECT_EQ(settingValueText(read.settings, "key.faster"), "D");
    EXPECT_EQ(settingValueText(read.settings, "key.slower"), "M");
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].line, 3);
}

TEST(SettingsText, ASaveKeepsCommentsUnknownKeysAndBadLinesAndAddsTheRest) {
    // One line of each kind a save has to deal with: comment, blank, unknown key, known key with a
    // bad value, good value with CRLF, and a line with a control byte and no newline at the end.
    const std::string file =
        "# my settings\n"
        "\n"
        "future_option = 7\n"
        "music_volume = 300\n"
        "width = 800\r\n"
        "weird \x01 line";
    SettingsRead read = parseSettings(file);
    // The file's value of 300 was refused, so this number has no good line to replace. The old
    // line turns into a comment and the new value goes on a line of its own.
    read.settings.musicVolume = 40;
    read.settings.width = 1024;
    const std::string saved = writeSettings(read.lines, read.settings);

    EXPECT_EQ(saved.rfind("# my settings\n\nfuture_option = 7\n# not understood (", 0), 0u) << saved;
    EXPECT_NE(saved.find("): music_volume = 300\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nwidth = 1024\n"), std::string::npos) << saved;  // in place, new value
    // The control byte is written as a question mark, so the saved file holds plain text.
    EXPECT_NE(saved.find("): weird ? line\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nmusic_volume = 40\n"), std::string::npos) << saved;  // added at the end
    // An unset size is left out and not written as an empty value, which a later read would have
    // to complain about.
    EXPECT_EQ(saved.find("height"), std::string::npos) << "no height was ever given";
    EXPECT_EQ(saved.find('\r'), std::string::npos);

    // Read again: the same values, nothing to complain of but the unknown key.
    const SettingsRead again = parseSettings(saved);
    // The bad lines are comments by now and raise nothing. The unknown key was kept as it stood,
    // so it is reported at each read.
    ASSERT_EQ(again.problems.size(), 1u);
    EXPECT_NE(again.problems[0].reason.find("future_option"), std::string::npos);
    // Saving what was just read gives the same bytes, so repeated saves neither pile up comments
    // nor add keys twice.
    EXPECT_EQ(writeSettings(again.lines, again.settings), saved);
}

// A file written before the ghost, the table of best jumps and the help
// had keys of their own: they get G, B and H, nothing is said of them, and
// the next save adds them and reads back the same.
TEST(SettingsText, AFileWithoutTheNewerActionsGivesThemTheirDefaults) {
    const std::string old = "key.steer_left = J\nkey.pause = Q\nkey.fullscreen = F12\n";
    const SettingsRead read = parseSettings(old);
    EXPECT_TRUE(read.problems.empty());
    for (const auto& [key, value] : {std::pair<const char*, const char*>{"key.ghost", "G"},
                                     {"key.best_jumps", "B"}, {"key.help", "H"}, {"key.steer_left", "J"}})
        EXPECT_EQ(settingValueText(read.settings, key), value) << key;
    const std::string saved = writeSettings(read.lines, read.settings);
    EXPECT_EQ(saved.rfind(old, 0), 0u) << saved;
    EXPECT_NE(saved.find("\nkey.ghost = G\nkey.best_jumps = B\nkey.help = H\n"), std::string::npos) << saved;
    const SettingsRead again = parseSettings(saved);
    EXPECT_TRUE(again.problems.empty());
    EXPECT_EQ(again.settings.keys, read.settings.keys);
}

TEST(SettingsText, EveryValueSurvivesAWriteAndARead) {
    Settings s;
    s.fullscreen = false, s.width = 1920, s.height = 1080, s.vsync = true, s.frameCap = 144;
    s.masterVolume = 0, s.musicVolume = 30, s.effectsVolume = 70, s.mute = true;
    s.hudScale = 3.5f, s.mouseSensitivity = 2.5f, s.invertLook = true;
    s.keys[0] = 285, s.keys[11] = ' ', s.keys[6] = 'Q';  // steer left on LEFT, mute on SPACE, recover on Q
    s.keys[19] = 'J', s.keys[20] = 258, s.keys[21] = 'Y';  // the ghost on J, best jumps on F1, help on Y
    const SettingsRead read = parseSettings(writeSettings({}, s));
    EXPECT_TRUE(read.problems.empty()) << (read.problems.empty() ? "" : read.problems.front().reason);
    for (const std::string& key : knownSettingKeys())
        EXPECT_EQ(settingValueText(read.settings, key), settingValueText(s, key)) << key;
}

TEST(SettingsText, TheDefaultsAreTheGameWithoutAFile) {
    const Settings s = parseSettings("").settings;
    EXPECT_TRUE(s.fullscreen);
    EXPECT_FALSE(s.width || s.height);
    EXPECT_FALSE(s.hudScale) << "auto: 1 at 720 and 1080 lines, larger on taller screens";
    EXPECT_FALSE(s.vsync || s.mute || s.invertLook);
    EXPECT_EQ(s.frameCap, 0);
    EXPECT_EQ(soundLevel(s, s.musicVolume), 1.0f);
    EXPECT_EQ(s.mouseSensitivity, 1.0f);
    EXPECT_EQ(s.keys, defaultKeyBindings());
}

// Whatever the file held, what a save writes reads back with nothing new to
// complain of, the same values, within the size the reader takes and in
// lines it takes, and a second save writes it the same.
TEST(SettingsText, WhatASaveWritesReadsBackWithNoNewComplaint) {
    std::string badLinesToTheLimit = "music_volume = 20\n";
    while (badLinesToTheLimit.size() + 4001 <= kSettingsFileLimitBytes) badLinesToTheLimit += std::string(4000, 'x') + "\n";
    std::string repeatedToTheLimit;
    while (repeatedToTheLimit.size() + 10 <= kSettingsFileLimitBytes) repeatedToTheLimit += "mute=true\n";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"nothing", ""},
        {"a line of three megabytes", "width = 800\n" + std::string(3u << 20, 'y') + "\n"},
        {"bad lines up to the limit", badLinesToTheLimit},
        {"one key given up to the limit", repeatedToTheLimit},
        {"NUL bytes and control characters", std::string("mute = \0true\n\x1B[2J = 1\nvsync = \x07\n", 32)},
        {"old Mac line ends", "width = 800\rheight = 600\r"},
        {"Windows line ends", "width = 800\r\nheight = 600\r\n\r\n"},
        {"a byte-order mark", "\xEF\xBB\xBF# mine\nwidth = 800\n"},
        {"two byte-order marks before a bad value", "\xEF\xBB\xBF\xEF\xBB\xBFwidth = wi"},
        {"keys given twice", "key.steer_left = D\nkey.faster = D\nkey.steer_left = J\n"},
        {"unknown keys and comments", "# note\nfuture = 1\n  # indented\n\nwidth=640\nwidth = 1024\n"},
        {"a line of the longest length", std::string(kLongestSettingsLine, '#') + "\n" + std::string(kLongestSettingsLine + 1, '#')},
        {"a bad line of letters that take two bytes", "width " + [] {
             std::string letters;
             for (int i = 0; i < 3000; ++i) letters += "\xC3\xA9";
             return letters;
         }() + "\n"},
    };
    for (const Case& c : cases) {
        const SettingsRead read = parseSettings(c.text);
        std::size_t dropped = 0;
        const std::string saved = writeSettings(read.lines, read.settings, &dropped);
        EXPECT_LE(saved.size(), kSettingsFileLimitBytes) << c.what;
        std::size_t longest = 0;
        for (std::size_t start = 0, end; start < saved.size(); start = end + 1) {
            end = saved.find('\n', start);
            longest = std::max(longest, end - start);
        }
        EXPECT_LE(longest, kLongestSettingsLine) << c.what;

        const SettingsRead again = parseSettings(saved);
        std::set<std::string> before;
        for (const SettingsProblem& problem : read.problems) before.insert(problem.reason);
        for (const SettingsProblem& problem : again.problems)
            EXPECT_TRUE(before.count(problem.reason)) << c.what << ": new complaint at line " << problem.line << ": "
                                                      << problem.reason.substr(0, 200);
        for (const std::string& key : knownSettingKeys())
            EXPECT_EQ(settingValueText(again.settings, key), settingValueText(read.settings, key)) << c.what << ": " << key;
        EXPECT_EQ(writeSettings(again.lines, again.settings), saved) << c.what << ": settled after one save";
    }
}

TEST(SettingsText, PastTheSizeLimitTheOldestKeptLinesGoFirstNeverASetting) {
    const std::string file =
        "# first note\n"          // kept line
        "width 800\n"             // not understood, oldest
        "mute = maybe\n"          // not understood
        "height = 600\n"          // a setting
        "future = 1\n"            // kept line
        "vsync = often\n";        // not understood, newest
    const SettingsRead read = parseSettings(file);
    const std::string whole = writeSettings(read.lines, read.settings);
    struct Case {
        std::size_t limit;
        std::size_t dropped;
        std::vector<std::string> gone;  // pieces no longer in the file
        std::vector<std::string> kept;
    };
    const std::string oldestComment = "# not understood (expected \"key = value\"): width 800\n";
    ASSERT_NE(whole.find(oldestComment), std::string::npos) << whole;
    const std::size_t notUnderstood = oldestComment.size();
    const Case cases[] = {
        {whole.size(), 0, {}, {"width 800", "maybe", "often", "# first note", "future = 1"}},
        {whole.size() - 1, 1, {"width 800"}, {"maybe", "often", "# first note", "future = 1"}},
        {whole.size() - notUnderstood - 1, 2, {"width 800", "maybe"}, {"often", "# first note", "future = 1"}},
        {0, 5, {"width 800", "maybe", "often", "# first note", "future = 1"}, {}},
    };
    for (const Case& c : cases) {
        std::size_t dropped = 0;
        const std::string saved = writeSettings(read.lines, read.settings, &dropped, c.limit);
        EXPECT_EQ(dropped, c.dropped) << c.limit;
        for (const std::string& piece : c.gone) EXPECT_EQ(saved.find(piece), std::string::npos) << c.limit << ": " << piece;
        for (const std::string& piece : c.kept) EXPECT_NE(saved.find(piece), std::string::npos) << c.limit << ": " << piece;
        EXPECT_NE(saved.find("height = 600\n"), std::string::npos) << "a setting is never left out";
        EXPECT_NE(saved.find("mute = false\n"), std::string::npos) << "nor a key's own line";
    }
}

// Two games, each saving what it changed: the file keeps the other's changes.
TEST(SettingsText, AMergeKeepsTheOtherGamesChangesUnlessThisGameChangedTheSameKey) {
    const Settings base;  // the file as both games read it
    Settings ours = base, theirs = base;
    ours.musicVolume = 30, ours.hudScale = 2.0f;  // this game: music and HUD
    theirs.effectsVolume = 40, theirs.musicVolume = 70, theirs.width = 800;  // the other one, saved first
    const Settings merged = mergeSettings(base, ours, theirs);
    EXPECT_EQ(merged.musicVolume, 30) << "both changed it: the later save wins";
    EXPECT_EQ(merged.hudScale, 2.0f);
    EXPECT_EQ(merged.effectsVolume, 40) << "only the other game changed it";
    EXPECT_EQ(merged.width, 800);
    Settings unchanged = base;
    EXPECT_EQ(settingValueText(mergeSettings(base, unchanged, theirs), "music_volume"), "70");

    // A width this game took away goes, as a width it set comes.
    Settings sized = base;
    sized.width = 1024;
    Settings unsized = sized;
    unsized.width.reset();
    EXPECT_FALSE(mergeSettings(sized, unsized, sized).width);

    // Keys: each game's own moves are kept while no two actions share a key;
    // were they to, this game's keys are taken whole.
    Settings ourKeys = base, theirKeys = base;
    ourKeys.keys[0] = 'J';    // steer left on J
    theirKeys.keys[1] = 'L';  // steer right on L
    const Settings bothMoves = mergeSettings(base, ourKeys, theirKeys);
    EXPECT_EQ(bothMoves.keys[0], 'J');
    EXPECT_EQ(bothMoves.keys[1], 'L');
    theirKeys.keys[1] = 'J';  // the other game put steer right on J
    const Settings clash = mergeSettings(base, ourKeys, theirKeys);
    EXPECT_EQ(clash.keys, ourKeys.keys);
}

}  // namespace
}  // namespace quorvel::app
