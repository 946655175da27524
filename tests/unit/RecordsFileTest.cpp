// records.txt and best.track as text: what the writer writes reads back the
// same, only the newest 1000 results are kept, and a damaged file is refused
// as a whole with the line and the reason. Also the ghost's look-up by
// altitude.
#include <gtest/gtest.h>

#include <cstring>

#include "app/data/GhostTrack.h"
#include "app/data/RecordsFile.h"

namespace quorvel::app {
namespace {

// Seven fields a line, split by tabs: UTC date, jumper, outcome, landing altitude or - when the
// jump was not won, collisions, fall seconds and score. Altitudes have one decimal and seconds
// three, as the writer prints them, because the text has to come back unchanged.
const char* const kGoodFile =
    "quorvel-records 1\n"
    "2026-12-14T18:02:06Z\tautopilot\twon\t8214.7\t0\t58.264\t210\n"
    "2026-12-14T18:09:51Z\tplayer\tcollisions\t-\t5\t95.113\t0\n"
    "2026-12-31T23:59:59Z\tplayer\tflat-spin\t-\t1\t300.000\t0\n"
    "2027-01-01T00:00:00Z\tplayer\tground\t-\t0\t1.500\t0\n"
    "2027-01-02T10:00:00Z\tplayer\twon\t1500.0\t2\t120.250\t800\n";

TEST(RecordsFile, AGoodFileReadsAndWritesBackTheSameText) {
    RecordsError error;
    const auto results = parseRecords(kGoodFile, error);
    ASSERT_TRUE(results) << error.line << ": " << error.reason;
    ASSERT_EQ(results->size(), 5u);
    const JumpResult& first = (*results)[0];
    EXPECT_EQ(first.jumper, Jumper::Autopilot);
    EXPECT_EQ(first.outcome, Outcome::Won);
    EXPECT_FLOAT_EQ(first.landingAltitudeFeet, 8214.7f);
    EXPECT_DOUBLE_EQ(first.fallSeconds, 58.264);
    EXPECT_EQ(first.score, 210);
    EXPECT_EQ(utcText(first.dateUtc), "2026-12-14T18:02:06Z");
    EXPECT_EQ((*results)[1].outcome, Outcome::Collisions);
    EXPECT_EQ((*results)[2].outcome, Outcome::FlatSpin);
    EXPECT_EQ((*results)[3].outcome, Outcome::Ground);
    EXPECT_EQ(recordsText(*results), kGoodFile);
    EXPECT_TRUE(parseRecords("quorvel-records 1\n", error)->empty()) << "a table with no results yet";
    EXPECT_TRUE(parseRecords("quorvel-records 1", error)) << "the last newline may be missing";
    EXPECT_EQ(parseRecords("\xEF\xBB\xBF" + std::string(kGoodFile), error)->size(), 5u)
        << "a byte-order mark some editors put first";
    EXPECT_EQ(parseRecords("\xEF\xBB\xBF\xEF\xBB\xBF" + std::string(kGoodFile), error)->size(), 5u)
        << "and two, one added to the other";
}

TEST(RecordsFile, OnlyTheNewestThousandAreKept) {
    std::vector<JumpResult> results;
    for (int i = 0; i < 1003; ++i) {
        // Dates one second apart tell the results apart. The cut takes i = 0, 1 and 2 from the
        // front, so 1000 of the 1003 are left.
        JumpResult r;
        r.dateUtc = 1'800'000'000 + i;
        results.push_back(r);
    }
    const std::string text = recordsText(results);
    RecordsError error;
    const auto read = parseRecords(text, error);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), kKeptResults);
    EXPECT_EQ(read->front().dateUtc, 1'800'000'003) << "the three oldest are gone";
    EXPECT_EQ(read->back().dateUtc, 1'800'000'000 + 1002);

    // A longer file (written by hand, say) is read and cut the same way.
    std::string longer = text;
    // Put right behind the header, as the oldest line, this makes 1001 results. The reader drops
    // one from the front, which is the inserted one, and the same first date comes out.
    longer.insert(std::strlen("quorvel-records 1\n"), "2020-01-01T00:00:00Z\tplayer\tground\t-\t0\t1.000\t0\n");
    EXPECT_EQ(parseRecords(longer, error)->front().dateUtc, 1'800'000'003);
}

TEST(RecordsFile, ADamagedFileIsRefusedWithItsLineAndReason) {
    const std::string header = "quorvel-records 1\n";
    const std::string good = "2026-12-14T18:02:06Z\tplayer\twon\t1500.0\t0\t58.264\t1000\n";
    struct Case {
        std::string text;
        int line;
        const char* reasonHas;
    };
    const Case cases[] = {
        {"", 1, "empty"},
        {"quorvel-records 2\n" + good, 1, "first line"},
        {"quorvel-replay 1\n", 1, "first line"},
        {header + good + "\n", 3, "7 tab-separated fields, found 1"},
        {header + "2026-12-14T18:02:06Z player won 1500.0 0 58.264 1000\n", 2, "found 1"},
        {header + good + "2026-12-14T18:02:06Z\tplayer\twon\t1500.0\t0\t58.264\n", 3, "found 6"},
        {header + "2026-02-30T18:02:06Z\tplayer\twon\t1500.0\t0\t58.264\t1000\n", 2, "date"},
        {header + "2026-12-14 18:02:06\tplayer\twon\t1500.0\t0\t58.264\t1000\n", 2, "date"},
        {header + "2026-12-14T18:02:06Z\tghost\twon\t1500.0\t0\t58.264\t1000\n", 2, "neither player"},
        {header + "2026-12-14T18:02:06Z\tplayer\tlost\t-\t0\t58.264\t0\n", 2, "outcome"},
        {header + "2026-12-14T18:02:06Z\tplayer\twon\t-\t0\t58.264\t1000\n", 2, "landing altitude"},
        {header + "2026-12-14T18:02:06Z\tplayer\twon\t900.0\t0\t58.264\t1000\n", 2, "landing altitude"},
        {header + "2026-12-14T18:02:06Z\tplayer\tground\t1500.0\t0\t58.264\t0\n", 2, "no landing altitude"},
        {header + "2026-12-14T18:02:06Z\tplayer\twon\t1500.0\t-1\t58.264\t1000\n", 2, "collisions"},
        {header + "2026-12-14T18:02:06Z\tplayer\twon\t1500.0\t0\t1e3\t1000\n", 2, "fall time"},
        {header + "2026-12-14T18:02:06Z\tplayer\twon\t1500.0\t0\tnan\t1000\n", 2, "fall time"},
        {header + "2026-12-14T18:02:06Z\tplayer\twon\t1500.0\t0\t58.264\t1001\n", 2, "score"},
        {header + "2026-12-14T18:02:06Z\tplayer\tground\t-\t0\t58.264\t5\n", 2, "from 0 to 0"},
        {header + "2026-12-14T18:02:06Z\tplayer\twon\t1500.0\t0\t58.264\t1000\r\n", 2, "score"},
        {header + good + "2026-12-14T18:0", 3, "found 1"},  // a line cut short
    };
    for (const Case& c : cases) {
        RecordsError error;
        EXPECT_FALSE(parseRecords(c.text, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.reason.find(c.reasonHas), std::string::npos) << error.reason << " for " << c.text;
    }
}

TEST(RecordsFile, ADamagedFieldIsQuotedShortWithItsControlCharactersShown) {
    // The escape character and [2J are 4 characters, so with 36 of the A's the quote stops at 40,
    // counted before the escape is spelled out. The message stays short however long the field is.
    const std::string field = "\x1B[2J" + std::string(10u << 20, 'A');
    RecordsError error;
    EXPECT_FALSE(parseRecords("quorvel-records 1\n" + field + "\tplayer\twon\t1500.0\t0\t58.264\t1000\n", error));
    EXPECT_EQ(error.reason, "\"\\x1B[2J" + std::string(36, 'A') + "...\" is not a date and time like 2026-12-14T18:02:06Z");
}

// Five points whose altitudes never rise, as the parser demands, with one altitude repeated. The
// last number of the last point is the largest 32-bit int. The result line's 1500.0 ft and the
// last point's 8214.7 ft need not agree for the track to be read.
GhostTrack sampleTrack() {
    GhostTrack track;
    track.resultLine = "2026-12-14T18:02:06Z\tplayer\twon\t1500.0\t0\t58.264\t1000";
    track.points = {{128100, 0, 0, 0, 0, 0},
                    {128096.492f, 22.1601009f, 0, 0, 2.4376111f, 40},
                    {128096.492f, 30, 1.5f, 0.25f, 5, 80},  // paused: the altitude stays
                    {90000.125f, -166.000015f, 186, 0, 359.999f, 120},
                    {8214.7f, 12, -3, 0.1f, 42, 2147483647}};
    return track;
}

TEST(GhostTrackFile, ReadsBackToTheSameBits) {
    const GhostTrack track = sampleTrack();
    RecordsError error;
    const auto read = parseTrack(trackText(track), error);
    ASSERT_TRUE(read) << error.line << ": " << error.reason;
    EXPECT_EQ(read->resultLine, track.resultLine);
    ASSERT_EQ(read->points.size(), track.points.size());
    for (std::size_t i = 0; i < track.points.size(); ++i) {
        const TrackPoint& a = track.points[i];
        const TrackPoint& b = read->points[i];
        // Compares bits, so a 0 read back as -0 or a float one step off fails, where
        // EXPECT_FLOAT_EQ would let it pass. Padding in TrackPoint would be compared too.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "point " << i;
    }
}

TEST(GhostTrackFile, ADamagedTrackIsRefusedWithItsLine) {
    const std::string text = trackText(sampleTrack());
    const std::size_t endAt = text.rfind("end ");
    struct Case {
        std::string text;
        int line;
        const char* reasonHas;
    };
    const Case cases[] = {
        {"", 1, "empty"},  // a disk that filled up as it was written
        {"quorvel-track 2\n", 1, "first line"},
        {"quorvel-track 1\nresult nonsense\nend 0\n", 2, "result"},
        {text.substr(0, endAt), 7, "ends before"},  // cut before its end line
        {text.substr(0, endAt) + "end 4\n", 8, "number of points"},
        {text + "point 1 0 0 0 0 0\n", 9, "after the end"},
        {text.substr(0, endAt) + "point 9000 0 0 0 0 0\nend 6\n", 8, "rises"},
        {text.substr(0, endAt) + "point 1000 0 0 0\nend 6\n", 8, "six numbers"},
        {text.substr(0, endAt) + "point 1000 0 0 0 0 -5\nend 6\n", 8, "animation time"},
        {text.substr(0, endAt) + "point 1000 0 0 nan 0 5\nend 6\n", 8, "finite"},
        {text.substr(0, endAt) + "point 1000 0 0 0 0 5 7\nend 6\n", 8, "six numbers"},
        {text.substr(0, endAt) + "point 1000 0 0 0x 0 5\nend 6\n", 8, "six numbers"},
    };
    for (const Case& c : cases) {
        RecordsError error;
        EXPECT_FALSE(parseTrack(c.text, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.reason.find(c.reasonHas), std::string::npos) << error.reason;
    }
}

TEST(GhostTrackFile, MorePointsThanTheGameKeepsAreRefused) {
    std::string text = "quorvel-track 1\nresult " + sampleTrack().resultLine + "\n";
    text.reserve(text.size() + (kMostTrackPoints + 1) * 22);
    // Runs up to and including kMostTrackPoints, one point too many. Equal altitudes are allowed
    // and the end line gives the true number, so only the bound is broken. Point i stands on line
    // i + 3, which makes the first one beyond the bound line kMostTrackPoints + 3.
    for (std::size_t i = 0; i <= kMostTrackPoints; ++i) text += "point 9000 0 0 0 0 0\n";
    text += "end " + std::to_string(kMostTrackPoints + 1) + "\n";
    RecordsError error;
    EXPECT_FALSE(parseTrack(text, error));
    EXPECT_EQ(error.line, static_cast<int>(kMostTrackPoints) + 3);
    EXPECT_NE(error.reason.find("more than the game keeps"), std::string::npos) << error.reason;
    // The file of the longest jump the game keeps, every number at its longest, is within the bound.
    GhostTrack longest = sampleTrack();
    longest.points.assign(1, {-1.23456789e+38f, -1.23456789e+38f, -1.23456789e+38f, -1.23456789e+38f,
                              -1.23456789e+38f, -2147483647 - 1});
    // Taking away the length of the same track without points leaves just the one point line:
    // header and result line cancel out, and "end 1" is as long as "end 0".
    EXPECT_LE(trackText(longest).size() - trackText(GhostTrack{longest.resultLine, {}}).size(), kLongestPointLine);
}

TEST(GhostTrackLookUp, TheGhostIsWhereTheBestJumpFirstReachedTheAltitude) {
    const std::vector<TrackPoint> points = sampleTrack().points;
    struct Case {
        float altitudeFeet;
        std::optional<std::size_t> point;
    };
    // 100000 ft lies between 128096.492 and 90000.125 and gives point 3, the next one down. At
    // 128096.492 points 1 and 2 both fit and the earlier is taken. 8000 ft is under the last
    // point's 8214.7.
    const Case cases[] = {
        {200000, 0},       // above the start: waits at the start
        {128100, 0},
        {128099, 1},       // the first point at or below
        {128096.492f, 1},  // a pause keeps the first point of the stay
        {100000, 3},
        {8214.7f, 4},
        {8000, std::nullopt},  // the best jump ended above: no ghost
    };
    for (const Case& c : cases) {
        const auto found = ghostAt(points, c.altitudeFeet);
        // Stops the test on a mismatch, so c.point is only dereferenced below when it holds an
        // index.
        ASSERT_EQ(found.has_value(), c.point.has_value()) << c.altitudeFeet;
        if (found) {
            EXPECT_EQ(found->lateralOffset, points[*c.point].lateralOffset) << c.altitudeFeet;
        }
    }
    // With no points there is no start to wait at, so even the start altitude gives no ghost.
    EXPECT_FALSE(ghostAt({}, 128100));
}

}  // namespace
}  // namespace quorvel::app
