// The window's size at start: which dimension is asked, what a start with no
// one at the console takes, and what the first run keeps for the next.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/data/SettingsStore.h"
#include "app/start/StartSize.h"
#include "support/Fixtures.h"

namespace quorvel::app {
namespace {

// Follows a window dimension from the choice of its source, through the number settled for it, to
// what is saved after the first run. These four helpers build the possible starting points: a size
// given beforehand, a typed answer, a question that met the end of input, and the screen's own
// size. The flag beside the value marks that end of input, so its 0 is no answer. The later tests
// feed these to settleDimension and withFirstRunSize, and the last one carries the result through
// a real settings folder.
StartDimension given(int value) { return {SizeSource::Given, {value, false}}; }
StartDimension asked(int value) { return {SizeSource::Asked, {value, false}}; }
StartDimension endOfInput() { return {SizeSource::Asked, {0, true}}; }
StartDimension screen() { return {SizeSource::Screen, {}}; }

TEST(StartSize, AskedOnlyWhenNothingGivesTheSizeAndSomeoneCanAnswer) {
    EXPECT_EQ(sizeSource(800, true), SizeSource::Given);
    EXPECT_EQ(sizeSource(800, false), SizeSource::Given);
    // Being able to answer matters only once no size is given; the two checks above get the same
    // source either way.
    EXPECT_EQ(sizeSource(std::nullopt, true), SizeSource::Asked);
    EXPECT_EQ(sizeSource(std::nullopt, false), SizeSource::Screen);
}

// The 1920 passed to settleDimension is the screen's size, and the bound is the most the window
// may have. A screen size over the bound is cut down silently, 1920 to 1024 under the small
// viewport, while a replaced answer or given size must be announced on standard output.
TEST(StartSize, WithNoOneToAnswerTheScreensSizeIsTakenWithoutAWord) {
    const DimensionBound screenMode{1920, "the screen's current mode"};
    const DimensionBound tinyViewport{1024, "GL's largest viewport"};
    const struct {
        StartDimension dimension;
        DimensionBound bound;
        int expected;
        bool notice;
    } cases[] = {
        {screen(), screenMode, 1920, false},
        {screen(), tinyViewport, 1024, false},
        {asked(1280), screenMode, 1280, false},
        {asked(5000), screenMode, 1920, true},  // the answer's rules stay as they were
        {endOfInput(), screenMode, 1920, true},
        {given(99999), screenMode, 1920, true},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(settleDimension("width", c.dimension, 1920, c.bound), c.expected) << c.dimension.answer.value;
        // Reading the captured text also ends the capture, which has to happen in each round
        // because GoogleTest allows one standard output capture at a time.
        const std::string said = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(!said.empty(), c.notice) << said;
    }
}

// OpenedSize holds the size requested and then the size the window really got. An answered
// dimension is kept from the second pair, so 800 by 600 opened as 1024 by 768 keeps 1024 and 768;
// where that pair is 0, the requested size is kept instead. A dimension that was not answered
// stays unset, even though the window has a size for it.
TEST(StartSize, TheFirstRunKeepsEachAnsweredDimensionAsTheWindowGotIt) {
    Settings saved;
    saved.musicVolume = 30;  // the rest of the file as it was
    const struct {
        const char* what;
        StartDimension width, height;
        OpenedSize opened;
        std::optional<int> keptWidth, keptHeight;
    } cases[] = {
        {"both answered", asked(1280), asked(720), {1280, 720, 1280, 720}, 1280, 720},
        {"an answer too large, replaced by the screen's", asked(99999), asked(600), {1920, 600, 1920, 600}, 1920, 600},
        {"full screen at the closest mode", asked(800), asked(600), {800, 600, 1024, 768}, 1024, 768},
        {"the window system did not say", asked(800), asked(600), {800, 600, 0, 0}, 800, 600},
        {"the width from the command line", given(640), asked(480), {640, 480, 640, 480}, std::nullopt, 480},
        {"the height met the end of input", asked(800), endOfInput(), {800, 1080, 800, 1080}, 800, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Settings> kept = withFirstRunSize(saved, c.width, c.height, c.opened);
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(kept) << c.what;
        EXPECT_EQ(kept->width, c.keptWidth) << c.what;
        EXPECT_EQ(kept->height, c.keptHeight) << c.what;
        EXPECT_EQ(kept->musicVolume, 30) << c.what;
    }
}

// An empty result means there is nothing to save, which differs from settings with no size in
// them. One answered dimension would be enough to get a result, so neither may be answered here.
TEST(StartSize, NothingIsWrittenWhenNoQuestionGotAnAnswer) {
    const OpenedSize opened{1920, 1080, 1920, 1080};
    const struct {
        const char* what;
        StartDimension width, height;
    } cases[] = {
        {"the input had ended", endOfInput(), endOfInput()},
        {"no one at the console", screen(), screen()},
        {"both given (the file, the command line, a replay)", given(800), given(600)},
        {"one given, the other at the end of input", given(800), endOfInput()},
    };
    for (const auto& c : cases) EXPECT_FALSE(withFirstRunSize(Settings{}, c.width, c.height, opened)) << c.what;
}

// Two first starts at once: the other game saved a change of its own while
// this one was at the questions; both are kept.
TEST(StartSize, TheFirstRunsSizeIsLaidOverWhatAnotherGameSavedMeanwhile) {
    testing::ScratchDirectory scratch;
    const std::filesystem::path folder = scratch.path() / "quorvel";
    // Both stores have to be loaded before either saves, so that ours still holds the old music
    // volume when the other game's 40 reaches the file.
    SettingsStore ours = loadSettings(folder);
    SettingsStore theirs = loadSettings(folder);
    Settings quieter = theirs.settings;
    quieter.musicVolume = 40;
    ASSERT_TRUE(saveSettings(theirs, quieter));

    const auto kept = withFirstRunSize(ours.settings, asked(800), asked(600), {800, 600, 800, 600});
    ASSERT_TRUE(kept);
    // The settings saved here carry the old volume, unchanged since ours was loaded. The save must
    // therefore write the new width and height without putting that volume back over the 40.
    ASSERT_TRUE(saveSettings(ours, *kept));
    // Loaded afresh from the folder, so the checks see what the file holds and not what either
    // store remembers.
    const Settings now = loadSettings(folder).settings;
    EXPECT_EQ(now.width, 800);
    EXPECT_EQ(now.height, 600);
    EXPECT_EQ(now.musicVolume, 40);
}

}  // namespace
}  // namespace quorvel::app
