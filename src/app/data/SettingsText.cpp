/*
 * Turns settings text into a Settings value and back. parseSettings cuts the text into lines and
 * classifyLine hands each value to applySetting, which writes straight into the settings being
 * built, so a later line of the same key wins. Clashing key bindings are settled only once every
 * line is in. The remembered lines then go to writeSettings, which puts current values into them.
 * The setting names are spelled out in applySetting, copySetting, settingValueText and
 * knownSettingKeys, so a new setting has to be added to all four.
 */
#include "app/data/SettingsText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/KeyNames.h"
#include "platform/QuotedText.h"

namespace quorvel::app {

namespace {

constexpr int kEscapeKey = 257;  // always quits; never an action's key
constexpr const char* kKeyPrefix = "key.";

// The result is a view into the caller's text, so it lives only as long as that text. The casts
// matter because isspace is undefined for negative char values, which UTF-8 bytes can be.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string quoted(std::string_view text) { return platform::quotedText(text); }

// Each reader leaves its result untouched and returns a reason when the
// value is not one the key takes.
std::string readBool(std::string_view value, bool& out) {
    const std::string v = lowered(value);
    // The comma stores the value first, then yields the empty reason that means "taken".
    if (v == "true") return out = true, "";
    if (v == "false") return out = false, "";
    return "expected true or false, not " + quoted(value);
}

// Only digits get through, so "-5", "+5" and "5 0" are refused as not whole numbers before any
// range is looked at. Callers keep low and high within int, which makes the final cast lossless.
std::string readWhole(std::string_view value, long low, long high, int& out) {
    const std::string text(value);
    bool digits = !text.empty();
    for (char c : text) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits) return "expected a whole number, not " + quoted(value);
    // strtol sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    const long number = std::strtol(text.c_str(), nullptr, 10);
    // ERANGE needs its own test: where long is 32 bits, an overflowing number comes back as
    // LONG_MAX, which equals INT_MAX and would pass as a width.
    if (errno == ERANGE || number < low || number > high)
        return quoted(value) + " is out of range " + std::to_string(low) + ".." + std::to_string(high);
    out = static_cast<int>(number);
    return "";
}

std::string readDecimal(std::string_view value, float low, float high, float& out) {
    // strtod needs a terminating NUL, which a string_view does not promise.
    const std::string text(value);
    char* end = nullptr;
    const double number = text.empty() ? NAN : std::strtod(text.c_str(), &end);
    // strtod alone would also take "inf", "nan", "0x10" and "1e3"; the character list refuses
    // those, and the end check refuses leftovers as in "1.5.2".
    const bool plain = !text.empty() && end == text.c_str() + text.size() &&
                       text.find_first_not_of("+-0123456789.") == std::string::npos;
    if (!plain || !std::isfinite(number)) return "expected a number, not " + quoted(value);
    // The bounds are floats and the number is a double, so a bound such as 0.1f is really
    // 0.10000000149 and would refuse a typed "0.1" without this small allowance.
    if (number < low - 1e-6 || number > high + 1e-6) {
        char range[64];
        std::snprintf(range, sizeof range, " is out of range %g..%g", low, high);
        return quoted(value) + range;
    }
    out = static_cast<float>(number);
    return "";
}

std::string readHudScale(std::string_view value, std::optional<float>& out) {
    if (lowered(value) == "auto") return out = std::nullopt, "";
    float scale = 0;
    std::string problem = readDecimal(value, 1.0f, 4.0f, scale);
    // readDecimal's reason for a malformed number begins with "expected", its range reason with
    // the quoted value. Only the first is replaced, to mention auto, so the wording there matters
    // here.
    if (problem.rfind("expected", 0) == 0) return "expected auto or 1 to 4 in steps of 0.5, not " + quoted(value);
    if (!problem.empty()) return problem;
    // Doubling turns steps of 0.5 into whole numbers: 2.5 gives 5 and is taken, 2.3 gives 4.6 and
    // is refused.
    const float halves = scale * 2.0f;
    if (std::fabs(halves - std::round(halves)) > 1e-4f) return quoted(value) + " is not a step of 0.5";
    // Stores the exact step, so that 2.00004, which passes the tolerance, becomes 2.
    out = std::round(halves) / 2.0f;
    return "";
}

// The name is looked up in upper case, so its case in the file does not matter, while a refusal
// quotes it as typed. Whether another action already has the key is not checked here;
// refuseSharedKeys does that after the last line.
std::string readKey(std::string_view value, int& out) {
    std::string name(value);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto code = platform::keyCode(name);
    if (!code || *code <= 0) return "no key is called " + quoted(value);
    if (*code == kEscapeKey) return "ESC always quits and cannot be given to an action";
    out = *code;
    return "";
}

// The index returned serves both kKeyActions and Settings::keys, which must keep the same order.
// The name is compared exactly, so callers pass it in lower case.
std::optional<std::size_t> keyActionNamed(std::string_view key) {
    if (key.substr(0, 4) != kKeyPrefix) return std::nullopt;
    // 4 is the length of kKeyPrefix, here and in the test above; a new prefix needs both changed.
    key.remove_prefix(4);
    for (std::size_t i = 0; i < kKeyActionCount; ++i)
        if (key == kKeyActions[i].name) return i;
    return std::nullopt;
}

// Applies one known key's value; nothing when the key is unknown, else the
// reason the value was refused (empty when taken).
std::optional<std::string> applySetting(Settings& s, const std::string& key, std::string_view value) {
    if (key == "fullscreen") return readBool(value, s.fullscreen);
    if (key == "width" || key == "height") {
        // Width and height are optional, so readWhole fills a plain int first, and the setting is
        // touched only when the value was taken.
        int pixels = 0;
        std::string problem = readWhole(value, 1, INT_MAX, pixels);
        if (problem.empty()) (key == "width" ? s.width : s.height) = pixels;
        return problem;
    }
    if (key == "vsync") return readBool(value, s.vsync);
    if (key == "frame_cap") return readWhole(value, 0, kFrameCapMax, s.frameCap);
    if (key == "master_volume") return readWhole(value, 0, kVolumeMax, s.masterVolume);
    if (key == "music_volume") return readWhole(value, 0, kVolumeMax, s.musicVolume);
    if (key == "effects_volume") return readWhole(value, 0, kVolumeMax, s.effectsVolume);
    if (key == "mute") return readBool(value, s.mute);
    if (key == "hud_scale") return readHudScale(value, s.hudScale);
    if (key == "mouse_sensitivity") return readDecimal(value, kMouseSensitivityMin, kMouseSensitivityMax, s.mouseSensitivity);
    if (key == "invert_look") return readBool(value, s.invertLook);
    // Clashes must be allowed for the moment: a file that swaps two actions' keys has both on one
    // key after the first of its two lines.
    if (const auto action = keyActionNamed(key)) return readKey(value, s.keys[*action]);
    return std::nullopt;
}

// Returns the reason a line is bad, or nothing. The line is filled in only for a known key with a
// good value; blanks, comments and unknown keys keep Kind::Other. A refused value leaves the
// settings as they were, so "mute = true" followed by "mute = maybe" stays true.
std::string classifyLine(std::string_view raw, SettingsLine& line, Settings& settings, bool& unknown) {
    unknown = false;
    // These two checks come before the comment test, so a comment with a NUL or of excessive
    // length is bad too. keptAsComment has to respect both.
    if (raw.find('\0') != std::string_view::npos) return "the line holds a NUL byte";
    if (raw.size() > kLongestSettingsLine)
        return "the line is longer than " + std::to_string(kLongestSettingsLine) + " characters";
    const std::string_view text = trimmed(raw);
    if (text.empty() || text.front() == '#') return "";
    // The first "=" divides the line; further ones belong to the value.
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) return "expected \"key = value\"";
    const std::string key = lowered(trimmed(text.substr(0, equals)));
    const std::string_view value = trimmed(text.substr(equals + 1));
    if (key.empty()) return "no key before \"=\"";
    const auto problem = applySetting(settings, key, value);
    if (!problem) {
        unknown = true;
        return "";
    }
    if (!problem->empty()) return *problem;
    line.kind = SettingsLine::Kind::Setting;
    line.key = key;
    return "";
}

// A key given to two actions: the action named later in the file goes back
// to its own key and its line is refused, until every key does one thing.
void refuseSharedKeys(SettingsRead& read, const std::vector<int>& lineNumbers) {
    // Repeats because an action sent back to its default can land on a key taken by another. Say
    // P, Q and R default to 1, 2 and 3, and the file gives Q 3, then P 2. The first pass finds P
    // alone on 2 and sends Q back to 2; the second finds P and Q sharing 2 and sends P back to 1.
    // It ends because each change turns a Setting line Bad for good.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = read.lines.size(); i-- > 0;) {  // the latest line gives way first
            SettingsLine& line = read.lines[i];
            if (line.kind != SettingsLine::Kind::Setting) continue;
            const auto action = keyActionNamed(line.key);
            // Only an action with a line of its own can give way; one on its default keeps it.
            if (!action) continue;
            KeyBindings& keys = read.settings.keys;
            for (std::size_t other = 0; other < kKeyActionCount; ++other) {
                if (other == *action || keys[other] != keys[*action]) continue;
                line.kind = SettingsLine::Kind::Bad;
                // The reason names the disputed key, so it is built before the binding is reset
                // below.
                line.reason = platform::keyName(keys[*action]) + " is already the key of " + kKeyActions[other].name;
                read.problems.push_back({lineNumbers[i], line.reason});
                keys[*action] = kKeyActions[*action].defaultKey;
                changed = true;
                break;
            }
        }
    }
}

// A NUL copied into a saved comment would make the reader refuse that comment next time. Bytes
// from 0x80 up are left alone, which keeps UTF-8 text whole.
std::string printable(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') c = '?';
    return out;
}

// A line not understood, as the comment a save keeps: never longer than the
// reader takes a line (cut where a character begins).
std::string keptAsComment(const SettingsLine& line) {
    std::string comment = "# not understood (" + printable(line.reason) + "): " + printable(line.text);
    if (comment.size() > kLongestSettingsLine) {
        // UTF-8 continuation bytes have the top bits 10. If a two-byte character starts at 4095,
        // byte 4096 is a continuation, so the cut moves back to 4095 and the whole character goes.
        std::size_t cut = kLongestSettingsLine;
        while (cut > 0 && (static_cast<unsigned char>(comment[cut]) & 0xC0) == 0x80) --cut;
        comment.resize(cut);
    }
    return comment;
}

// Copies the value itself, not its text, so an unset width or height carries over too, which
// applySetting could not express.
void copySetting(Settings& into, const Settings& from, const std::string& key) {
    if (key == "fullscreen") into.fullscreen = from.fullscreen;
    else if (key == "width") into.width = from.width;
    else if (key == "height") into.height = from.height;
    else if (key == "vsync") into.vsync = from.vsync;
    else if (key == "frame_cap") into.frameCap = from.frameCap;
    else if (key == "master_volume") into.masterVolume = from.masterVolume;
    else if (key == "music_volume") into.musicVolume = from.musicVolume;
    else if (key == "effects_volume") into.effectsVolume = from.effectsVolume;
    else if (key == "mute") into.mute = from.mute;
    else if (key == "hud_scale") into.hudScale = from.hudScale;
    else if (key == "mouse_sensitivity") into.mouseSensitivity = from.mouseSensitivity;
    else if (key == "invert_look") into.invertLook = from.invertLook;
    else if (const auto action = keyActionNamed(key)) into.keys[*action] = from.keys[*action];
}

bool keysShared(const KeyBindings& keys) {
    for (std::size_t a = 0; a < keys.size(); ++a)
        for (std::size_t b = a + 1; b < keys.size(); ++b)
            if (keys[a] == keys[b]) return true;
    return false;
}

// %g prints 0.1f as "0.1" and 2.0f as "2". It turns to an exponent below 0.0001 and from 1000000
// up, a form readDecimal refuses.
std::string decimalText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

SettingsRead parseSettings(std::string_view text) {
    SettingsRead read;
    std::vector<int> lineNumbers;
    int number = 0;
    // A final "\n" starts no further line, so "a\nb" and "a\nb\n" both give two.
    while (!text.empty()) {
        ++number;
        const auto end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // "\r\n" line ends, and any stray "\r" before them, which a save would not keep.
        while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // Some editors begin a text file with an invisible byte-order mark,
        // and one that adds its mark to a file that has one gives two; a
        // save writes none, so every mark the first line begins with goes
        // (one left would be read as part of the first key, and be gone
        // from the saved line's start when it is read back).
        while (number == 1 && raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);

        SettingsLine line;
        line.text = std::string(raw);
        bool unknown = false;
        const std::string problem = classifyLine(raw, line, read.settings, unknown);
        if (!problem.empty()) {
            line.kind = SettingsLine::Kind::Bad;
            line.reason = problem;
            read.problems.push_back({number, problem});
        } else if (unknown) {
            // Quotes the key as typed, not in lower case. An "=" is sure to be there, since
            // classifyLine reports an unknown key only after finding one.
            const std::string_view key = trimmed(trimmed(raw).substr(0, trimmed(raw).find('=')));
            read.problems.push_back({number, "unknown key " + quoted(key) + ", kept as it is"});
        }
        read.lines.push_back(std::move(line));
        // One entry for each of read.lines, at the same index; refuseSharedKeys relies on that.
        lineNumbers.push_back(number);
    }
    refuseSharedKeys(read, lineNumbers);
    // Reported in the order of the file.
    std::stable_sort(read.problems.begin(), read.problems.end(),
                     [](const SettingsProblem& a, const SettingsProblem& b) { return a.line < b.line; });
    return read;
}

// Works on a copy and assigns it only on success. The key must be in lower case and the value
// already trimmed, as neither is done here.
bool setSettingFromText(Settings& settings, const std::string& key, const std::string& value) {
    Settings changed = settings;
    const auto problem = applySetting(changed, key, value);
    // No value means an unknown key, a non-empty one a refusal; only an empty reason is success.
    if (!problem || !problem->empty()) return false;
    settings = changed;
    return true;
}

// writeSettings and mergeSettings walk this list, so a key left out would never be added to a file
// or carried over in a merge.
std::vector<std::string> knownSettingKeys() {
    std::vector<std::string> keys = {"fullscreen",    "width",         "height",         "vsync",
                                     "frame_cap",     "master_volume", "music_volume",   "effects_volume",
                                     "mute",          "hud_scale",     "mouse_sensitivity", "invert_look"};
    for (const KeyAction& action : kKeyActions) keys.push_back(std::string(kKeyPrefix) + action.name);
    return keys;
}

std::string settingValueText(const Settings& s, const std::string& key) {
    auto boolText = [](bool value) { return std::string(value ? "true" : "false"); };
    if (key == "fullscreen") return boolText(s.fullscreen);
    if (key == "width") return s.width ? std::to_string(*s.width) : "";
    if (key == "height") return s.height ? std::to_string(*s.height) : "";
    if (key == "vsync") return boolText(s.vsync);
    if (key == "frame_cap") return std::to_string(s.frameCap);
    if (key == "master_volume") return std::to_string(s.masterVolume);
    if (key == "music_volume") return std::to_string(s.musicVolume);
    if (key == "effects_volume") return std::to_string(s.effectsVolume);
    if (key == "mute") return boolText(s.mute);
    if (key == "hud_scale") return s.hudScale ? decimalText(*s.hudScale) : "auto";
    if (key == "mouse_sensitivity") return decimalText(s.mouseSensitivity);
    if (key == "invert_look") return boolText(s.invertLook);
    if (const auto action = keyActionNamed(key)) return platform::keyName(s.keys[*action]);
    return "";
}

std::string writeSettings(const std::vector<SettingsLine>& lines, const Settings& settings,
                          std::size_t* droppedLines, std::size_t limitBytes) {
    // Each line's text first, so that kept lines can be left out, oldest
    // first, when the whole would not fit.
    struct Piece {
        std::string text;
        // 0: a setting, never left out; 1: a line not understood; 2: any
        // other kept line, or a key that a later line gives again
        int keptRank;
    };
    std::vector<Piece> pieces;
    if (lines.empty()) pieces.push_back({"# quorvel settings: one \"key = value\" a line; see quorvel(6) for the keys.", 0});
    // Which setting lines a later line of the same key makes redundant.
    std::vector<bool> givenAgain(lines.size(), false);
    // Walking backwards, insert fails when a later line already gave the key. With width on the
    // first and fifth lines, only the first is marked. Both are written with the same current
    // value, so dropping the marked one loses nothing.
    std::set<std::string> laterKeys;
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (lines[i].kind != SettingsLine::Kind::Setting) continue;
        givenAgain[i] = !laterKeys.insert(lines[i].key).second;
    }
    std::vector<std::string> written;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SettingsLine& line = lines[i];
        switch (line.kind) {
            case SettingsLine::Kind::Other: pieces.push_back({line.text, 2}); break;
            case SettingsLine::Kind::Bad: pieces.push_back({keptAsComment(line), 1}); break;
            case SettingsLine::Kind::Setting: {
                const std::string value = settingValueText(settings, line.key);
                // A line whose setting now has no value, such as an unset width, disappears from
                // the file.
                if (!value.empty()) pieces.push_back({line.key + " = " + value, givenAgain[i] ? 2 : 0});
                written.push_back(line.key);
                break;
            }
        }
    }
    // A key whose only line was bad is not in written, so it is added here with its current value
    // while the bad line stays above as a comment.
    for (const std::string& key : knownSettingKeys()) {
        if (std::find(written.begin(), written.end(), key) != written.end()) continue;
        const std::string value = settingValueText(settings, key);
        if (!value.empty()) pieces.push_back({key + " = " + value, 0});
    }

    std::size_t total = 0;
    // The extra byte is the line end added on output.
    for (const Piece& piece : pieces) total += piece.text.size() + 1;
    std::vector<bool> dropped(pieces.size(), false);
    std::size_t droppedCount = 0;
    // All of rank 1 goes before any of rank 2, each from the top, stopping once the rest fits:
    // with a limit of 100, a total of 130 and bad lines of 20 bytes each, two are dropped, leaving
    // 90. Rank 0 is never considered, whatever the limit.
    for (int rank = 1; rank <= 2 && total > limitBytes; ++rank) {
        for (std::size_t i = 0; i < pieces.size() && total > limitBytes; ++i) {
            if (pieces[i].keptRank != rank) continue;
            dropped[i] = true;
            total -= pieces[i].text.size() + 1;
            ++droppedCount;
        }
    }
    if (droppedLines) *droppedLines = droppedCount;

    std::string out;
    out.reserve(total);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (!dropped[i]) out += pieces[i].text + '\n';
    return out;
}

Settings mergeSettings(const Settings& base, const Settings& ours, const Settings& theirs) {
    Settings merged = theirs;
    // Values are compared as the file writes them. With a volume of 50 in base, 70 in ours and 30
    // in theirs, 70 is kept; had ours stayed at 50, theirs would give 30.
    for (const std::string& key : knownSettingKeys())
        if (settingValueText(base, key) != settingValueText(ours, key)) copySetting(merged, ours, key);
    // Two separate changes can meet on one key, as when ours moves one action to it and theirs
    // another. Taking the whole set from ours drops every binding change in theirs.
    if (keysShared(merged.keys)) merged.keys = ours.keys;
    return merged;
}

}  // namespace quorvel::app
