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
constexpr const char* kTrackHeader = "quorvel-track 1";
}  // namespace

std::optional<TrackPoint> ghostAt(const std::vector<TrackPoint>& points, float altitudeFeet) {
    const auto found = std::partition_point(points.begin(), points.end(),
                                            [&](const TrackPoint& p) { return p.altitudeFeet > altitudeFeet; });
    if (found == points.end()) return std::nullopt;
    return *found;
}

std::string trackText(const GhostTrack& track) {
    std::string text = std::string(kTrackHeader) + "\nresult " + track.resultLine + '\n';
    char line[160];
    for (const TrackPoint& p : track.points) {
        std::snprintf(line, sizeof line, "point %.9g %.9g %.9g %.9g %.9g %d\n", p.altitudeFeet, p.lateralOffset,
                      p.verticalOffset, p.diveDepth, p.turnDegrees, static_cast<int>(p.animationMs));
        text += line;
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
    char text[65];
    word.copy(text, word.size());
    text[word.size()] = '\0';
    char* end = nullptr;
    value = std::strtof(text, &end);
    return end == text + word.size();
}

bool readWhole(std::string_view word, long& value) {
    if (word.empty() || word.size() > 20) return false;
    char text[21];
    word.copy(text, word.size());
    text[word.size()] = '\0';
    char* end = nullptr;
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
        start = stop + 1;
        ++number;
        if (ended) return fail("text after the end line");
        if (number == 1) {
            if (line != kTrackHeader) return fail(std::string("the first line is not \"") + kTrackHeader + "\"");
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
        float* const values[] = {&p.altitudeFeet, &p.lateralOffset, &p.verticalOffset, &p.diveDepth, &p.turnDegrees};
        for (float* value : values)
            if (!readNumber(nextWord(line, at), *value)) return fail("a point needs six numbers");
        if (!readWhole(nextWord(line, at), ms) || !nextWord(line, at).empty()) return fail("a point needs six numbers");
        for (const float* value : values)
            if (!std::isfinite(*value)) return fail("a point's numbers must be finite");
        if (!track.points.empty() && p.altitudeFeet > track.points.back().altitudeFeet)
            return fail("the altitude rises");
        if (ms < 0 || ms > INT32_MAX) return fail("a point's animation time is out of range");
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
