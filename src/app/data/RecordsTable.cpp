/*
 * Turns the kept jump results into text for the player: a ranked table, and a few short lines on
 * how the newest jump compares with the rest. Both take their order from rankingOrder, which gives
 * indexes into the results, so the vector itself is never rearranged. standingOf works out the
 * numbers and endScreenLines only words them.
 */
#include "app/data/RecordsTable.h"

#include <cstdio>

#include "app/data/RecordsFile.h"

namespace quorvel::app {

namespace {

std::string minutesAndSeconds(double seconds) {
    // Rounds once, to whole tenths, before splitting, so a carry reaches the minutes: 59.96 gives
    // 600 tenths and prints 1:00.0, not 0:60.0.
    const long tenths = static_cast<long>(seconds * 10 + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

std::string outcomeWords(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won: return "won";
        case Outcome::Collisions: return "game over (collisions)";
        case Outcome::FlatSpin: return "game over (flat spin)";
        case Outcome::Ground: return "game over (ground)";
    }
    return "";
}

}  // namespace

std::string bestJumpsTable(const std::vector<JumpResult>& results, std::size_t most) {
    if (results.empty()) return "No finished jumps are kept yet.\n";
    std::string text =
        " #  Score  Outcome                  Landing   Collisions  Fall time  Date (UTC)            Jumper\n";
    const std::vector<std::size_t> order = rankingOrder(results);
    char line[200];
    for (std::size_t i = 0; i < order.size() && i < most; ++i) {
        const JumpResult& r = results[order[i]];
        char landing[24] = "-";
        if (r.outcome == Outcome::Won) std::snprintf(landing, sizeof landing, "%.0f ft", r.landingAltitudeFeet);
        std::string date = utcText(r.dateUtc);
        // utcText must give at least 11 characters, as the one after the first ten is overwritten
        // with a space; the last one is then dropped.
        date[10] = ' ';
        date.pop_back();
        std::snprintf(line, sizeof line, "%2zu  %5d  %-23s  %-8s  %10d  %9s  %-20s  %s\n", i + 1, r.score,
                      outcomeWords(r.outcome).c_str(), landing, r.collisions, minutesAndSeconds(r.fallSeconds).c_str(),
                      date.c_str(), r.jumper == Jumper::Autopilot ? "autopilot *" : "player");
        text += line;
    }
    bool autopilot = false;
    // Looks at the printed rows only, so an autopilot jump ranked below the cut adds no footnote.
    for (std::size_t i = 0; i < order.size() && i < most; ++i)
        autopilot = autopilot || results[order[i]].jumper == Jumper::Autopilot;
    if (autopilot) text += "* the autopilot's jump (quorvel --demo)\n";
    return text;
}

// Needs at least one result, which a valid latest already implies; order.front() relies on it.
Standing standingOf(const std::vector<JumpResult>& results, std::size_t latest) {
    Standing s;
    const std::vector<std::size_t> order = rankingOrder(results);
    s.kept = static_cast<int>(results.size());
    s.score = results[latest].score;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == latest) s.rank = static_cast<int>(i) + 1;
    const JumpResult& best = results[order.front()];
    s.bestScore = best.score;
    s.bestJumper = best.jumper;
    // Praised only for beating a score that was there: not the first jump,
    // not a tie however much shorter the fall, and never a score of 0.
    bool beaten = false, beatenEvery = true;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (i == latest) continue;
        beaten = true;
        // A new 900 against 900 and 700 makes this false, since a tie does not beat; a new 950
        // keeps it true.
        beatenEvery = beatenEvery && s.score > results[i].score;
    }
    s.newBest = beaten && beatenEvery && s.score > 0;
    return s;
}

std::vector<std::string> endScreenLines(const Standing& s) {
    std::vector<std::string> lines;
    lines.push_back("Score " + std::to_string(s.score));
    lines.push_back("Rank " + std::to_string(s.rank) + " of " + std::to_string(s.kept));
    lines.push_back("Best so far " + std::to_string(s.bestScore) + " (" + jumperName(s.bestJumper) + ")");
    if (s.newBest) lines.push_back("New best!");
    return lines;
}

}  // namespace quorvel::app
