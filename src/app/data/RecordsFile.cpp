/*
 * Turns finished jumps into tab-separated text and back, one line at a time or as a whole file
 * under its header. Reading runs from parseRecords, which cuts the text into lines, through
 * parseResultLine, which cuts a line into fields, down to small checkers that accept only plain
 * digits within a range. The first field that fails ends the whole read, and its reason travels up
 * to be joined with the line number. Nothing is kept between calls, so a result list lives with
 * the caller, oldest first.
 */
#include "app/data/RecordsFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/QuotedText.h"

namespace quorvel::app {

namespace {

// The reason text in parseResultLine spells out this 7 and the fields are picked there by fixed
// position, so a new column changes all of them together.
constexpr int kFieldCount = 7;
// The lower bound also sets the highest score a won line may claim, through jumpScore in
// parseResultLine.
constexpr float kLowestLandingFeet = 1500, kHighestLandingFeet = 10000;
constexpr int kMostCollisions = 1000000;
constexpr double kLongestFallSeconds = 1e9;

std::string quoted(const std::string& field) { return platform::quotedText(field); }

std::vector<std::string> splitTabs(const std::string& line) {
    // Starting with one empty field makes the count always tabs plus one: an empty line gives one
    // empty field, and a trailing tab gives an empty last one.
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

bool wholeNumber(const std::string& text, long low, long high, long& value) {
    // The length limit keeps the digits within a 64-bit long, and the digit check shuts out the
    // signs and leading spaces strtol would take. Leading zeros pass, so "007" reads as 7.
    if (text.empty() || text.size() > 12) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::strtol(text.c_str(), nullptr, 10);
    return value >= low && value <= high;
}

// A plain decimal: digits, at most one point, no sign, no exponent.
bool decimal(const std::string& text, double low, double high, double& value) {
    // "1504.3" and "1504" pass, while ".5" and "5." are refused here and "1.2.3" by the count of
    // points below.
    if (text.empty() || text.size() > 20 || text.front() == '.' || text.back() == '.') return false;
    int points = 0;
    for (char c : text) {
        if (c == '.') ++points;
        else if (c < '0' || c > '9') return false;
    }
    if (points > 1) return false;
    value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value) && value >= low && value <= high;
}

}  // namespace

const char* jumperName(Jumper jumper) { return jumper == Jumper::Autopilot ? "autopilot" : "player"; }

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won: return "won";
        case Outcome::Collisions: return "collisions";
        case Outcome::FlatSpin: return "flat-spin";
        case Outcome::Ground: return "ground";
    }
    return "ground";
}

std::string utcText(std::int64_t seconds) {
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

std::optional<std::int64_t> parseUtcText(const std::string& text) {
    // Exactly YYYY-MM-DDTHH:MM:SSZ, and a real moment: it must write back the same.
    static const char kShape[] = "dddd-dd-ddTdd:dd:ddZ";
    // sizeof counts the terminating zero as well, so one is taken off to leave the 20 characters
    // of the shape.
    if (text.size() != sizeof kShape - 1) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A 'd' in the shape asks for a digit; every other character must match itself.
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    std::tm parts{};
    // std::tm counts years from 1900 and months from 0, so 2026-12 is stored as 126 and 11.
    parts.tm_year = std::atoi(text.substr(0, 4).c_str()) - 1900;
    parts.tm_mon = std::atoi(text.substr(5, 2).c_str()) - 1;
    parts.tm_mday = std::atoi(text.substr(8, 2).c_str());
    parts.tm_hour = std::atoi(text.substr(11, 2).c_str());
    parts.tm_min = std::atoi(text.substr(14, 2).c_str());
    parts.tm_sec = std::atoi(text.substr(17, 2).c_str());
    const std::int64_t seconds = timegm(&parts);
    // timegm carries impossible parts over instead of failing: 2026-02-30 becomes March 2, which
    // writes back as 2026-03-02 and is refused.
    if (utcText(seconds) != text) return std::nullopt;
    return seconds;
}

std::string resultLine(const JumpResult& r) {
    char altitude[32] = "-";
    if (r.outcome == Outcome::Won) std::snprintf(altitude, sizeof altitude, "%.1f", r.landingAltitudeFeet);
    char rest[96];
    std::snprintf(rest, sizeof rest, "%s\t%d\t%.3f\t%d", altitude, r.collisions, r.fallSeconds, r.score);
    return utcText(r.dateUtc) + '\t' + jumperName(r.jumper) + '\t' + outcomeName(r.outcome) + '\t' + rest;
}

std::optional<JumpResult> parseResultLine(const std::string& line, std::string& reason) {
    const std::vector<std::string> f = splitTabs(line);
    if (f.size() != kFieldCount) {
        reason = "expected 7 tab-separated fields, found " + std::to_string(f.size());
        return std::nullopt;
    }
    JumpResult r;
    const auto date = parseUtcText(f[0]);
    if (!date) {
        reason = quoted(f[0]) + " is not a date and time like 2026-12-14T18:02:06Z";
        return std::nullopt;
    }
    r.dateUtc = *date;
    if (f[1] == "player") r.jumper = Jumper::Player;
    else if (f[1] == "autopilot") r.jumper = Jumper::Autopilot;
    else {
        reason = quoted(f[1]) + " is neither player nor autopilot";
        return std::nullopt;
    }
    bool known = false;
    // The names come from outcomeName, so writing and reading cannot drift apart. A new outcome
    // has to be added to this list too, or its lines will not read back.
    for (Outcome o : {Outcome::Won, Outcome::Collisions, Outcome::FlatSpin, Outcome::Ground})
        if (f[2] == outcomeName(o)) r.outcome = o, known = true;
    if (!known) {
        reason = quoted(f[2]) + " is not an outcome (won, collisions, flat-spin, ground)";
        return std::nullopt;
    }
    double number = 0;
    // The outcome has to be known by now, since it decides whether the altitude field holds a
    // number or a dash.
    if (r.outcome == Outcome::Won) {
        if (!decimal(f[3], kLowestLandingFeet, kHighestLandingFeet, number)) {
            reason = "landing altitude " + quoted(f[3]) + " is not between 1500 and 10000 ft";
            return std::nullopt;
        }
        r.landingAltitudeFeet = static_cast<float>(number);
    } else if (f[3] != "-") {
        reason = "a jump that was not won has no landing altitude (\"-\"), not " + quoted(f[3]);
        return std::nullopt;
    }
    long whole = 0;
    if (!wholeNumber(f[4], 0, kMostCollisions, whole)) {
        reason = "collisions " + quoted(f[4]) + " is not a whole number";
        return std::nullopt;
    }
    r.collisions = static_cast<int>(whole);
    if (!decimal(f[5], 0, kLongestFallSeconds, number)) {
        reason = "fall time " + quoted(f[5]) + " is not a number of seconds";
        return std::nullopt;
    }
    r.fallSeconds = number;
    // The score is kept as it was earned (the altitude above is rounded);
    // it can only lie within what the rule gives.
    const long highest = r.outcome == Outcome::Won ? jumpScore(Outcome::Won, kLowestLandingFeet, 0) : 0;
    // By the scoring rule a won line may hold 0 to 1000, as (10000 - 1500) / 8.5 is 1000; any
    // other outcome allows only 0.
    if (!wholeNumber(f[6], 0, highest, whole)) {
        reason = "score " + quoted(f[6]) + " is not a whole number from 0 to " + std::to_string(highest);
        return std::nullopt;
    }
    r.score = static_cast<int>(whole);
    return r;
}

void keepNewest(std::vector<JumpResult>& results) {
    if (results.size() > kKeptResults)
        results.erase(results.begin(), results.end() - static_cast<std::ptrdiff_t>(kKeptResults));
}

std::string recordsText(const std::vector<JumpResult>& results) {
    std::string text = std::string(kRecordsHeader) + '\n';
    // The list is const here, so the oldest are skipped rather than erased: with 1200 results,
    // writing starts at index 200.
    const std::size_t first = results.size() > kKeptResults ? results.size() - kKeptResults : 0;
    for (std::size_t i = first; i < results.size(); ++i) text += resultLine(results[i]) + '\n';
    return text;
}

std::optional<std::vector<JumpResult>> parseRecords(const std::string& text, RecordsError& error) {
    std::vector<JumpResult> results;
    std::size_t start = 0;
    int number = 0;
    // A last line without a newline is still read, and a final newline adds no empty line after
    // it. A blank line elsewhere is damage, since it has one field.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (number == 1) {
            // Some editors begin a text file with an invisible byte-order
            // mark (or two, adding theirs to one that is there).
            while (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
            if (line != kRecordsHeader) {
                error = {1, std::string("the first line is not \"") + kRecordsHeader + "\""};
                return std::nullopt;
            }
            continue;
        }
        std::string reason;
        const auto result = parseResultLine(line, reason);
        if (!result) {
            error = {number, reason};
            return std::nullopt;
        }
        results.push_back(*result);
    }
    // Only an empty text gets here with no line counted; a file with just the header is a valid,
    // empty table.
    if (number == 0) {
        error = {1, "the file is empty"};
        return std::nullopt;
    }
    // Trimming comes after every line has been checked, so a bad line among the oldest still fails
    // the file.
    keepNewest(results);
    return results;
}

}  // namespace quorvel::app
