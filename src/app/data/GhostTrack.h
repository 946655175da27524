// The track of a jump: where the astronaut was and how it was turned at
// every frame from Enter on the home screen to the end, with the altitude of
// that frame. It is what the ghost is drawn from, so the best jump shows up
// beside the next one without being simulated a second time.
//
// Kept as best.track beside best.rec, in text:
//
//     quorvel-track 2
//     result 2026-12-14T18:02:06Z	autopilot	won	1504.3	0	212.840	1000
//     point 128100 0 0 0 12.5 0 0
//     ...
//     end 2841
//
// "result" is the records line of the jump the track belongs to (the ghost
// shows only when it is the table's best). Each "point" holds the altitude
// (ft), the lateral offset, the vertical offset and the dive depth (physics
// units), the turn (degrees), the animation clock (ms) and the jump's clock
// (seconds since Enter, standing still while paused), written so they read
// back to the same bits. "end" gives the number of points, so a file cut
// short is told from a whole one.
//
// The first games wrote "quorvel-track 1", whose points have no jump clock:
// such a track still shows the ghost, but how far ahead it is is not known.
//
// The game keeps the track of a jump of at most kMostTrackPoints frames, so
// a best.track larger than such a jump's is not one the game wrote: it is
// refused before it is read (kLargestTrackBytes), and so is a file with more
// points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/RecordsFile.h"

namespace quorvel::app {

// The most frames of a jump the record keeper keeps (about 40 MB of
// recording); a longer jump is counted but not kept as the best.
constexpr std::size_t kMostTrackPoints = 1000000;
// The longest point line trackText writes: "point", five numbers of at most
// 15 characters ("-1.23456789e+38"), a 32-bit whole number, the jump's clock
// (15 characters again), the spaces and the line end.
constexpr std::size_t kLongestPointLine = 6 + 5 * 16 + 12 + 15 + 1;
// The file around the points: the first line, the result line and the end line.
constexpr std::size_t kTrackFrameBytes = 4096;
constexpr std::size_t kLargestTrackBytes = kMostTrackPoints * kLongestPointLine + kTrackFrameBytes;

struct TrackPoint {
    float altitudeFeet = 0;
    float lateralOffset = 0, verticalOffset = 0, diveDepth = 0;  // physics units
    float turnDegrees = 0;
    std::int32_t animationMs = 0;
    float seconds = 0;  // the jump's clock: from the pass that left the home screen, paused passes left out
};

struct GhostTrack {
    std::string resultLine;  // the records line of the jump
    std::vector<TrackPoint> points;  // in frame order; the altitude never rises, the clock never runs back
    bool timed = true;  // false for a track of the first format, whose points have no jump clock (seconds 0)
};

// Where the track was when it first reached the altitude: the first point at
// or below it (the first point when the altitude is above them all), or
// nothing once the altitude is below the track's end.
std::optional<TrackPoint> ghostAt(const std::vector<TrackPoint>& points, float altitudeFeet);

// The jump's clock when the track passed the altitude, between the two
// points around it in proportion to the altitude (the first of a stay at one
// altitude), or nothing where ghostAt finds nothing.
std::optional<double> ghostSecondsAt(const std::vector<TrackPoint>& points, float altitudeFeet);

std::string trackText(const GhostTrack& track);
// Nothing, with the line and the reason, for a file that does not read.
std::optional<GhostTrack> parseTrack(const std::string& text, RecordsError& error);

}  // namespace quorvel::app
