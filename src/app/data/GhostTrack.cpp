/*
 * Converts a recorded jump between its text and its points, and looks up where or when the
 * recording passed an altitude. parseTrack works line by line and stops at the first fault, giving
 * its line number and a reason through the caller's RecordsError. It refuses points whose altitude
 * rises, and the binary searches in ghostAt and ghostSecondsAt depend on that order. trackText
 * writes the layout parseTrack reads: header, result line, points, then an end line with their
 * count.
 */
#include "app/data/GhostTrack.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quorvel::app {

namespace {
constexpr const char* kTrackHeader = "quorvel-track 2";
constexpr const char* kUntimedTrackHeader = "quorvel-track 1";  // points without the jump's clock
}  // namespace

// Binary search for the first point at or below the altitude. With points at 300, 200 and 100
// feet, asking for 250 gives the one at 200; asking for 50 gives nothing.
std::optional<TrackPoint> ghostAt(const std::vector<TrackPoint>& points, float altitudeFeet) {
    const auto found = std::partition_point(points.begin(), points.end(),
                                            [&](const TrackPoint& p) { return p.altitudeFeet > altitudeFeet; });
    if (found == points.end()) return std::nullopt;
    return *found;
}

std::optional<double> ghostSecondsAt(const std::vector<TrackPoint>& points, float altitudeFeet) {
    const auto found = std::partition_point(points.begin(), points.end(),
                                            [&](const TrackPoint& p) { return p.altitudeFeet > altitudeFeet; });
    if (found == points.end()) return std::nullopt;
    // Nothing lies above the first point to interpolate from, so its own time stands.
    if (found == points.begin()) return found->seconds;
    const TrackPoint& above = *(found - 1);  // above the altitude, so higher than found
    // The divisor is not zero, since above is higher than the altitude and found is not. Between
    // 300 feet at 10 s and 200 feet at 14 s, an altitude of 250 gives a share of 0.5 and so 12 s.
    const double share = (static_cast<double>(above.altitudeFeet) - altitudeFeet) /
                         (static_cast<double>(above.altitudeFeet) - found->altitudeFeet);
    return above.seconds + share * (static_cast<double>(found->seconds) - above.seconds);
}

std::string trackText(const GhostTrack& track) {
    std::string text = std::string(track.timed ? kTrackHeader : kUntimedTrackHeader) + "\nresult " +
                       track.resultLine + '\n';
    char line[kLongestPointLine + 1];
    for (const TrackPoint& p : track.points) {
        // Nine significant digits are enough for a finite float to read back as the same value.
        const int length =
            std::snprintf(line, sizeof line, "point %.9g %.9g %.9g %.9g %.9g %d", p.altitudeFeet, p.lateralOffset,
                          p.verticalOffset, p.diveDepth, p.turnDegrees, static_cast<int>(p.animationMs));
        text.append(line, static_cast<std::size_t>(length));
        if (track.timed) {
            std::snprintf(line, sizeof line, " %.9g", p.seconds);
            text += line;
        }
        text += '\n';
    }
    return text + "end " + std::to_string(track.points.size()) + '\n';
}

namespace {

// The next whitespace-separated word of a line, advancing at.
std::string_view nextWord(std::string_view line, std::size_t& at) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    return line.substr(start, at - start);
}

// A whole word as a float or a whole number; false for anything else.
bool readNumber(std::string_view word, float& value) {
    if (word.empty() || word.size() > 64) return false;
    // strtof needs a terminating NUL, which a view into the middle of a line lacks.
    char text[65];
    word.copy(text, word.size());
    text[word.size()] = '\0';
    char* end = nullptr;
    value = std::strtof(text, &end);
    // A word such as 12x stops the conversion early and is refused.
    return end == text + word.size();
}

bool readWhole(std::string_view word, long& value) {
    if (word.empty() || word.size() > 20) return false;
    char text[21];
    word.copy(text, word.size());
    text[word.size()] = '\0';
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    value = std::strtol(text, &end, 10);
    return end == text + word.size() && errno != ERANGE;
}

}  // namespace

std::optional<GhostTrack> parseTrack(const std::string& text, RecordsError& error) {
    GhostTrack track;
    int number = 0;
    bool ended = false;
    auto fail = [&](const std::string& reason) {
        error = {number, reason};
        return std::nullopt;
    };
    const std::string_view all(text);
    for (std::size_t start = 0; start < all.size();) {
        std::size_t stop = all.find('\n', start);
        if (stop == std::string_view::npos) stop = all.size();
        const std::string_view line = all.substr(start, stop - start);
        // Steps past the newline, so a final newline adds no empty last line, while an empty line
        // in between is counted and refused.
        start = stop + 1;
        ++number;
        if (ended) return fail("text after the end line");
        if (number == 1) {
            if (line == kUntimedTrackHeader)
                track.timed = false;
            else if (line != kTrackHeader)
                return fail(std::string("the first line is not \"") + kTrackHeader + "\"");
            continue;
        }
        if (number == 2) {
            std::string reason;
            if (line.substr(0, 7) != "result ") return fail("the second line is not the jump's result");
            track.resultLine = std::string(line.substr(7));
            if (!parseResultLine(track.resultLine, reason)) return fail("the jump's result: " + reason);
            continue;
        }
        std::size_t at = 0;
        const std::string_view word = nextWord(line, at);
        if (word == "end") {
            long count = 0;
            // The two reads rely on || going left to right: first the count, then a check that
            // nothing follows it.
            if (!readWhole(nextWord(line, at), count) || !nextWord(line, at).empty() ||
                count != static_cast<long>(track.points.size()))
                return fail("the end line does not give the number of points");
            ended = true;
            continue;
        }
        if (word != "point") return fail("expected a point or the end line");
        if (track.points.size() >= kMostTrackPoints)
            return fail("more than " + std::to_string(kMostTrackPoints) + " points, more than the game keeps");
        TrackPoint p;
        long ms = 0;
        const char* const needs = track.timed ? "a point needs seven numbers" : "a point needs six numbers";
        float* const values[] = {&p.altitudeFeet, &p.lateralOffset, &p.verticalOffset, &p.diveDepth, &p.turnDegrees};
        for (float* value : values)
            if (!readNumber(nextWord(line, at), *value)) return fail(needs);
        if (!readWhole(nextWord(line, at), ms)) return fail(needs);
        if (track.timed && !readNumber(nextWord(line, at), p.seconds)) return fail(needs);
        if (!nextWord(line, at).empty()) return fail(needs);
        // strtof also takes inf and nan, and turns too large a number into infinity.
        for (const float* value : values)
            if (!std::isfinite(*value)) return fail("a point's numbers must be finite");
        if (!std::isfinite(p.seconds)) return fail("a point's numbers must be finite");
        // Equal altitudes pass, so a stretch at one height is kept.
        if (!track.points.empty() && p.altitudeFeet > track.points.back().altitudeFeet)
            return fail("the altitude rises");
        // long can be wider than 32 bits, so the range is checked before the cast.
        if (ms < 0 || ms > INT32_MAX) return fail("a point's animation time is out of range");
        if (p.seconds < 0 || (!track.points.empty() && p.seconds < track.points.back().seconds))
            return fail("the jump's clock runs back");
        p.animationMs = static_cast<std::int32_t>(ms);
        track.points.push_back(p);
    }
    if (number == 0) {
        error = {1, "the file is empty"};
        return std::nullopt;
    }
    if (!ended) {
        error = {number, "the file ends before its end line"};
        return std::nullopt;
    }
    return track;
}

}  // namespace quorvel::app
