// The settings file's text: every kind of line a person or a broken editor
// can leave in it, what each one sets and says, and a save that keeps the
// player's own lines.
#include <gtest/gtest.h>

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

// The 20-digit width does not fit in 64 bits and must be reported as out of range, not wrapped
// into a small number. A volume of 101 is out of range too, but -1 is not taken as a whole number
// at all. In the NUL case the literal is split so that the zeros after \0 are not read as part of
// the escape, and the length of 12 keeps the text after the NUL: nine characters, the NUL and two
// zeros, without the newline.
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
        LineCase{"hudOffStep", "hud_scale = 1.2\n", "not a step of 0.5", "hud_scale", "1"},
        LineCase{"hudTooBig", "hud_scale = 4.5\n", "out of range", "hud_scale", "1"},
        LineCase{"hudWord", "hud_scale = big\n", "expected auto", "hud_scale", "1"},
        LineCase{"sensitivityLow", "mouse_sensitivity = 0.01\n", "out of range", "mouse_sensitivity", "1"},
        LineCase{"sensitivityNan", "mouse_sensitivity = nan\n", "expected a number", "mouse_sensitivity", "1"},
        LineCase{"frameCapHigh", "frame_cap = 5000\n", "out of range", "frame_cap", "0"},
        LineCase{"unknownKeyName", "key.pause = BANANA\n", "no key is called", "key.pause", "P"},
        LineCase{"escapeRefused", "key.pause = ESC\n", "ESC always quits", "key.pause", "P"},
        LineCase{"keyTaken", "key.faster = A\n", "A is already the key of steer_left", "key.faster", "K"},
        LineCase{"nul", std::string("width = 8\0" "00\n", 12), "NUL", "width", ""},
        LineCase{"megabyteLine", "width = " + std::string(1 << 20, '9') + "\n", "longer than", "width", ""}),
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

TEST(SettingsText, EveryValueSurvivesAWriteAndARead) {
    // The plain fields are all set to something other than their defaults, because a value lost on
    // the way would come back as the default and could otherwise pass unseen.
    Settings s;
    s.fullscreen = false, s.width = 1920, s.height = 1080, s.vsync = true, s.frameCap = 144;
    s.masterVolume = 0, s.musicVolume = 30, s.effectsVolume = 70, s.mute = true;
    s.hudScale = 3.5f, s.mouseSensitivity = 2.5f, s.invertLook = true;
    s.keys[0] = 285, s.keys[11] = ' ', s.keys[6] = 'Q';  // steer left on LEFT, mute on SPACE, recover on Q
    // With no earlier lines to keep, the text is built from the settings alone.
    const SettingsRead read = parseSettings(writeSettings({}, s));
    EXPECT_TRUE(read.problems.empty()) << (read.problems.empty() ? "" : read.problems.front().reason);
    for (const std::string& key : knownSettingKeys())
        EXPECT_EQ(settingValueText(read.settings, key), settingValueText(s, key)) << key;
}

TEST(SettingsText, TheDefaultsAreTheGameWithoutAFile) {
    const Settings s = parseSettings("").settings;
    EXPECT_TRUE(s.fullscreen);
    // Both are optionals, so this asks whether a size was given, not whether it is zero.
    EXPECT_FALSE(s.width || s.height);
    EXPECT_EQ(s.hudScale, 1.0f);
    EXPECT_FALSE(s.vsync || s.mute || s.invertLook);
    EXPECT_EQ(s.frameCap, 0);
    // Full level is 1.0, reached here with the master volume at 100 and mute off.
    EXPECT_EQ(soundLevel(s, s.musicVolume), 1.0f);
    EXPECT_EQ(s.mouseSensitivity, 1.0f);
    EXPECT_EQ(s.keys, defaultKeyBindings());
}

}  // namespace
}  // namespace quorvel::app
