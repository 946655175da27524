// Where the status lines stand: at every HUD scale from 1 to 3 on the common
// screens, the hits line, the flat-spin lines, the pause panel and the end
// screen's block stay inside the window and clear of the gauge, the
// read-out, the phase images, the option lines and one another; the option
// rows are reserved at their longest messages; and a block short of room
// wraps its lines without losing a word.
#include <gtest/gtest.h>

#include <sstream>

#include "app/draw/HudLayout.h"
#include "app/draw/StatusLayout.h"
#include "app/draw/TextOverlay.h"
#include "app/frame/GhostRace.h"
#include "app/frame/OptionToggles.h"
#include "app/options/MuteKey.h"
#include "render/DisplayOptions.h"

namespace quorvel::app {
namespace {

const TextMeasure kMeasure = [](const std::string& text, float scale) { return textWidth(text, scale); };

std::string describe(const ScreenRect& r) {
    std::ostringstream text;
    text << "[" << r.left << ".." << r.right << " x " << r.bottom << ".." << r.top << "]";
    return text.str();
}

bool inside(const ScreenRect& r, const StatusScreen& s) {
    return r.left >= 0 && r.bottom >= 0 && r.right <= s.width && r.top <= s.height;
}

std::string joinedWords(const std::vector<PlacedLine>& lines) {
    std::string all;
    for (const PlacedLine& line : lines) all += (all.empty() ? "" : " ") + line.text;
    return all;
}

// The longest lines each block can be asked to show.
StatusLines everyLine() {
    StatusLines lines;
    lines.hits = "Hits 4 of 5";
    lines.flatSpin = {"Flat spin! Tap SPACE 6 more times", "It ends the jump in 50 s"};
    lines.pausePanel = {"Paused", "SPACE to go on", "F5 for options", "ESC to quit"};
    return lines;
}
const std::vector<std::string> kEndLines = {"Landed at 9437 ft after 4 collisions", "Score 12", "Rank 10 of 100",
                                            "Best so far 1000 (autopilot)", "New best!"};

// 1280x720 at scale 3 leaves too little room: there the option lines (each
// up for a second after its key) may be covered, and the flat spin's time
// left gives way, but the gauge, the read-out and the images never are.
TEST(StatusLayout, EveryBlockStandsClearOfTheHudAndOfTheOthersAtEveryScale) {
    const std::pair<int, int> screens[] = {{1280, 720}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
    for (const auto& [width, height] : screens)
        for (float scale : {1.0f, 1.5f, 2.0f, 2.5f, 3.0f}) {
            const StatusScreen screen{width, height, scale};
            const bool cramped = height == 720 && scale == 3.0f;
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(scale));
            const std::vector<ScreenRect> fixedParts = fixedHudParts(screen, kMeasure);
            const std::vector<ScreenRect> optionParts = optionLineParts(screen, kMeasure);

            const PlayStatusPlaces play = placePlayStatus(everyLine(), screen, kMeasure);
            const std::optional<PlacedBlock> end = placeEndScreen(kEndLines, screen, kMeasure);
            ASSERT_TRUE(play.hits && play.flatSpin && play.pausePanel && end);
            const std::pair<const char*, const PlacedBlock*> blocks[] = {
                {"hits", &*play.hits}, {"flat spin", &*play.flatSpin}, {"pause", &*play.pausePanel}, {"end", &*end}};
            for (const auto& [name, block] : blocks) {
                const ScreenRect& panel = block->panel;
                EXPECT_TRUE(inside(panel, screen)) << name << " " << describe(panel);
                for (const ScreenRect& part : fixedParts) {
                    if (&part == &fixedParts.back() && block == &*end) continue;  // no landing prompt at the end
                    EXPECT_FALSE(overlaps(panel, part)) << name << " " << describe(panel) << " on " << describe(part);
                }
                EXPECT_TRUE(block->clear || cramped) << name << " " << describe(panel) << " covers an option line";
                if (!block->clear) continue;
                for (const ScreenRect& part : optionParts)
                    EXPECT_FALSE(overlaps(panel, part)) << name << " " << describe(panel) << " on " << describe(part);
                if (block != &*end) {
                    EXPECT_FALSE(overlaps(panel, ghostGapPart(screen, kMeasure)))
                        << name << " " << describe(panel) << " on the ghost's gap line";
                }
            }
            // The end screen shows alone; the others show together.
            EXPECT_FALSE(overlaps(play.hits->panel, play.flatSpin->panel));
            EXPECT_FALSE(overlaps(play.hits->panel, play.pausePanel->panel));
            EXPECT_FALSE(overlaps(play.flatSpin->panel, play.pausePanel->panel));
            const std::vector<std::string>& spin = everyLine().flatSpin;
            EXPECT_EQ(joinedWords(play.flatSpin->lines), cramped ? spin[0] : spin[0] + " " + spin[1])
                << "wrapped or not, every word is there in its order";
        }
}

TEST(StatusLayout, BlocksTakeTheirFirstPlacesWhereThereIsRoom) {
    const StatusScreen screen{1920, 1080, 1};
    const ScreenRect gauge = gaugeScreenRect(1920, 1080);
    const PlayStatusPlaces play = placePlayStatus(everyLine(), screen, kMeasure);
    EXPECT_NEAR(play.hits->panel.right, gauge.right, 1) << "right-aligned with the gauge";
    EXPECT_GT(play.hits->panel.bottom, gauge.top);
    EXPECT_LT(play.hits->panel.bottom, gauge.top + 20) << "just above it";
    const ScreenRect warning = fixedHudParts(screen, kMeasure)[2];  // the images in the middle
    EXPECT_LT(play.flatSpin->panel.top, warning.bottom) << "under the warning";
    EXPECT_GT(play.flatSpin->panel.top, warning.bottom - 20);
    EXPECT_EQ(play.flatSpin->lines.size(), 2u) << "unwrapped";
    EXPECT_GT(play.pausePanel->panel.bottom, warning.top) << "above the images";
    EXPECT_GT(play.pausePanel->lines[0].hudScale, play.pausePanel->lines[1].hudScale) << "a larger title";
    const std::optional<PlacedBlock> end = placeEndScreen(kEndLines, screen, kMeasure);
    EXPECT_LT(end->panel.top, warning.bottom) << "under the end image";
    for (const PlacedLine& line : end->lines)
        EXPECT_NEAR(line.x + textWidth(line.text) / 2.0, 960, 1) << line.text << " is centred";
}

// A row's reservation must hold every message the row can show.
TEST(StatusLayout, TheOptionRowsAreReservedAtTheirLongestMessages) {
    for (Toggle toggle : kToggleOrder) {
        render::DisplayOptions options;
        for (int value = 0; value < 3; ++value) {
            const std::string line = toggleLine(options, toggle);
            EXPECT_LE(textWidth(line, 1), textWidth(longestOptionLine(toggleRow(toggle)), 1)) << line;
            changeToggle(options, toggle);
        }
    }
    for (const std::string& line : {muteLine(true), muteLine(false)})
        EXPECT_LE(textWidth(line, 1), textWidth(longestOptionLine(HudRow::Mute), 1)) << line;
    for (const char* line : {"Ghost: On", "Ghost: Off"})
        EXPECT_LE(textWidth(line, 1), textWidth(longestOptionLine(HudRow::Ghost), 1)) << line;
    // The slowest jump takes some 800 s: a gap stays under 1000 s.
    for (double lead : {-99.94, 99.94, -999.4, 999.4, -0.04})
        EXPECT_LE(textWidth(ghostGapLine(lead), 1), textWidth(longestOptionLine(HudRow::GhostGap), 1))
            << ghostGapLine(lead);
}

// The statistics line is long: at a large HUD scale in a small window it
// is drawn a half step smaller, as often as it takes to end short of the
// read-out and the gauge, and at its own scale wherever there is room.
TEST(StatisticsLine, EndsShortOfTheReadOutAndTheGaugeAtEveryScale) {
    const std::string line = longestOptionLine(HudRow::Statistics);
    for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}, {3840, 2160}}) {
        for (float hudScale : {1.0f, 1.5f, 2.0f, 3.0f}) {
            const StatusScreen screen{width, height, hudScale};
            const float scale = statisticsLineScale(line, screen, kMeasure);
            const std::string name = std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(hudScale);
            EXPECT_GE(scale, 1.0f) << name;
            EXPECT_LE(scale, hudScale) << name;
            const double x = kHudLineX * hudScale, y = hudRowY(HudRow::Statistics) * hudScale;
            const ScreenRect box{x, y - 0.25 * 18 * scale, x + kMeasure(line, scale), y + 0.8 * 18 * scale};
            const std::vector<ScreenRect> fixed = fixedHudParts(screen, kMeasure);
            EXPECT_FALSE(overlaps(box, fixed[0])) << name << ": on the gauge";
            EXPECT_FALSE(overlaps(box, fixed[1])) << name << ": on the read-out";
            if (width == 3840) {
                EXPECT_EQ(scale, hudScale) << name << ": room enough";
            }
        }
    }
    EXPECT_LT(statisticsLineScale(line, {1280, 720, 3}, kMeasure), 3.0f) << "1280x720 at 3 has no room for it";
}

}  // namespace
}  // namespace quorvel::app
