// The text of the records file, records.txt: the results of finished jumps,
// oldest first, one line each, tab-separated so a spreadsheet or cut(1)
// reads it:
//
//     quorvel-records 1
//     2026-12-14T18:02:06Z	autopilot	won	1504.3	0	212.840	1000
//     2026-12-14T18:09:51Z	player	collisions	-	5	95.113	0
//
// Fields: the date and time the jump ended (UTC), who jumped (player or
// autopilot), the outcome (won; game over by collisions, flat-spin or
// ground), the landing altitude in feet ("-" unless won), the collisions,
// the fall time in seconds, and the score. Only the newest 1000 results are
// kept. A file whose first line or any later line does not read this way is
// damaged as a whole; the caller sets it aside (it is never half-read).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/data/JumpResult.h"

namespace quorvel::app {

constexpr const char* kRecordsHeader = "quorvel-records 1";
constexpr std::size_t kKeptResults = 1000;

struct RecordsError {
    int line = 0;  // 1-based
    std::string reason;
};

// One line, without the newline.
std::string resultLine(const JumpResult& result);
// The reverse; nothing, with the reason, for a line that does not read.
std::optional<JumpResult> parseResultLine(const std::string& line, std::string& reason);

// The whole file: header, then the newest kKeptResults of results, each
// line ending with a newline.
std::string recordsText(const std::vector<JumpResult>& results);
// Reads a whole file; nothing, with the line and the reason, when damaged.
std::optional<std::vector<JumpResult>> parseRecords(const std::string& text, RecordsError& error);

// Drops the oldest results beyond kKeptResults.
void keepNewest(std::vector<JumpResult>& results);

// "2026-12-14T18:02:06Z" and back (nothing for anything else).
std::string utcText(std::int64_t secondsSinceEpoch);
std::optional<std::int64_t> parseUtcText(const std::string& text);

const char* jumperName(Jumper jumper);
const char* outcomeName(Outcome outcome);

}  // namespace quorvel::app
