/*
 * Finds where a recorded jump was at a given altitude, and turns a whole track into text and back.
 * parseTrack walks the text line by line with a running line number, takes the header, then the
 * result, then points until the end line, and stops at the first fault. It refuses rising
 * altitudes, which is the order ghostAt's search depends on.
 */
#include "app/data/GhostTrack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>

namespace quorvel::app {

namespace {
constexpr const char* kTrackHeader = "quorvel-track 1";
}  // namespace

std::optional<TrackPoint> ghostAt(const std::vector<TrackPoint>& points, float altitudeFeet) {
    // The search halves the range, so it needs the points above the altitude to come before the
    // others. With points at 300, 200, 200 and 100 ft, asking for 200 gives the first 200, and
    // asking for 50 finds none.
    const auto found = std::partition_point(points.begin(), points.end(),
                                            [&](const TrackPoint& p) { return p.altitudeFeet > altitudeFeet; });
    if (found == points.end()) return std::nullopt;
    return *found;
}

std::string trackText(const GhostTrack& track) {
    std::string text = std::string(kTrackHeader) + "\nresult " + track.resultLine + '\n';
    char line[160];
    for (const TrackPoint& p : track.points) {
        // Nine significant digits are enough to bring any float back unchanged; the default six of
        // %g would not be.
        std::snprintf(line, sizeof line, "point %.9g %.9g %.9g %.9g %.9g %d\n", p.altitudeFeet, p.lateralOffset,
                      p.verticalOffset, p.diveDepth, p.turnDegrees, static_cast<int>(p.animationMs));
        text += line;
    }
    return text + "end " + std::to_string(track.points.size()) + '\n';
}

std::optional<GhostTrack> parseTrack(const std::string& text, RecordsError& error) {
    GhostTrack track;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool ended = false;
    auto fail = [&](const std::string& reason) {
        error = {number, reason};
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        if (ended) return fail("text after the end line");
        if (number == 1) {
            if (line != kTrackHeader) return fail(std::string("the first line is not \"") + kTrackHeader + "\"");
            continue;
        }
        if (number == 2) {
            std::string reason;
            if (line.rfind("result ", 0) != 0) return fail("the second line is not the jump's result");
            track.resultLine = line.substr(7);
            if (!parseResultLine(track.resultLine, reason)) return fail("the jump's result: " + reason);
            continue;
        }
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "end") {
            std::size_t count = 0;
            std::string rest;
            // Reading one more word must fail, so trailing text is refused. Comparing the count
            // also catches points lost from the middle.
            if (!(words >> count) || (words >> rest) || count != track.points.size())
                return fail("the end line does not give the number of points");
            ended = true;
            continue;
        }
        if (word != "point") return fail("expected a point or the end line");
        TrackPoint p;
        long ms = 0;
        std::string rest;
        if (!(words >> p.altitudeFeet >> p.lateralOffset >> p.verticalOffset >> p.diveDepth >> p.turnDegrees >> ms) ||
            (words >> rest))
            return fail("a point needs six numbers");
        // This has to come before the altitude check: any comparison with a NaN is false, so one
        // would pass as not rising.
        for (float value : {p.altitudeFeet, p.lateralOffset, p.verticalOffset, p.diveDepth, p.turnDegrees})
            if (!std::isfinite(value)) return fail("a point's numbers must be finite");
        if (!track.points.empty() && p.altitudeFeet > track.points.back().altitudeFeet)
            return fail("the altitude rises");
        // long can be wider than 32 bits, so the range is checked before the cast below.
        if (ms < 0 || ms > INT32_MAX) return fail("a point's animation time is out of range");
        p.animationMs = static_cast<std::int32_t>(ms);
        track.points.push_back(p);
    }
    if (!ended) {
        error = {number, "the file ends before its end line"};
        return std::nullopt;
    }
    return track;
}

}  // namespace quorvel::app
