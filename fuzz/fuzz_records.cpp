// The bytes of records.txt and of best.track through the readers the game
// starts with. Whatever the bytes: no crash; a refusal names a line from 1
// with one short line of reason that prints (what it quotes of the file is
// cut and escaped); and what is taken writes back as the game writes it and
// reads again to the same results, or the same track to the bit.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/data/GhostTrack.h"
#include "app/data/RecordsFile.h"

using namespace quorvel;

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

void checkRefusal(const app::RecordsError& error) {
    check(error.line >= 1);
    check(!error.reason.empty() && error.reason.size() < 400);
    for (const char c : error.reason) check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
}

bool sameResult(const app::JumpResult& a, const app::JumpResult& b) {
    return a.dateUtc == b.dateUtc && a.jumper == b.jumper && a.outcome == b.outcome &&
           a.landingAltitudeFeet == b.landingAltitudeFeet && a.collisions == b.collisions &&
           a.fallSeconds == b.fallSeconds && a.score == b.score;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    app::RecordsError error;
    if (const auto results = app::parseRecords(text, error)) {
        const std::string written = app::recordsText(*results);
        const auto again = app::parseRecords(written, error);
        check(again.has_value() && again->size() == results->size());
        // Written with the altitude to a tenth and the fall time to a
        // thousandth: from the first writing on, the text is settled.
        check(app::recordsText(*again) == written);
        const auto third = app::parseRecords(written, error);
        for (std::size_t i = 0; i < again->size(); ++i) check(sameResult((*again)[i], (*third)[i]));
    } else {
        checkRefusal(error);
    }

    if (const auto track = app::parseTrack(text, error)) {
        check(track->points.size() <= app::kMostTrackPoints);
        const std::string written = app::trackText(*track);
        const auto again = app::parseTrack(written, error);
        check(again.has_value() && again->resultLine == track->resultLine);
        check(again->points.size() == track->points.size());
        for (std::size_t i = 0; i < track->points.size(); ++i)
            check(std::memcmp(&again->points[i], &track->points[i], sizeof(app::TrackPoint)) == 0);
        check(app::trackText(*again) == written);
    } else {
        checkRefusal(error);
    }
    return 0;
}
