// Pictures of a run without a GL context: which frames are phase changes,
// how the contact sheet lays out and captions its thumbnails, and the PNG
// files on disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "app/draw/CaptionFont.h"
#include "app/demo/ContactSheet.h"
#include "app/state/GameState.h"
#include "app/demo/Screenshots.h"
#include "support/Fixtures.h"

namespace quorvel::app {
namespace {

// The steps build on each other: one state and one watch run through the whole table, so a row's
// expected moments depend on the rows above it. Moving or removing a row changes what the later
// ones should report.
TEST(PicturesTest, APictureAtEveryPhaseChangeOfAJump) {
    struct Step {
        const char* what;
        std::function<void(GameState&)> change;
        std::vector<Moment> expected;
    };
    const Step steps[] = {
        {"first frame, at home", [](GameState&) {}, {Moment::Home}},
        {"still home", [](GameState&) {}, {}},
        {"Enter", [](GameState& g) { g.homeScreen = false; }, {Moment::JumpStart}},
        {"a hit", [](GameState& g) { g.collisionCount = 1; }, {Moment::FirstCollision}},
        {"a second hit is no news", [](GameState& g) { g.collisionCount = 2; }, {}},
        {"spin", [](GameState& g) { g.inFlatSpin = true; }, {Moment::FlatSpin}},
        {"recovered", [](GameState& g) { g.inFlatSpin = false; }, {Moment::Recovery}},
        {"spin again", [](GameState& g) { g.inFlatSpin = true; }, {Moment::FlatSpin}},
        {"recovered again", [](GameState& g) { g.inFlatSpin = false; }, {Moment::Recovery}},
        {"band", [](GameState& g) { g.inLandingBand = true; }, {Moment::LandingBand}},
        {"landed", [](GameState& g) { g.won = true; }, {Moment::Won}},
        {"and nothing after", [](GameState&) {}, {}},
    };
    // Both live outside the loop because newMoments compares the state with what the watch
    // remembers from the call before. A new watch for each step would see a first frame each time.
    GameState g;
    MomentWatch watch;
    for (const Step& step : steps) {
        step.change(g);
        EXPECT_EQ(newMoments(g, watch), step.expected) << step.what;
    }
}

TEST(PicturesTest, ASpinThatEndsTheGameIsAGameOverNotARecovery) {
    GameState g;
    g.homeScreen = false;
    MomentWatch watch;
    // Puts the watch past its first frame, so the calls below report changes and not the opening
    // picture.
    watch.first = false;
    g.inFlatSpin = true;
    // This call is made for its effect on the watch, which now knows of the spin. Without it the
    // end of the spin below would not be a change at all.
    newMoments(g, watch);
    g.gameOver = true;
    // Both flags change before the next call, so one pass sees the spin end and the game end
    // together. Exactly one moment may come out of it.
    g.inFlatSpin = false;
    EXPECT_EQ(newMoments(g, watch), std::vector<Moment>{Moment::GameOver});
}

// Reads the red channel alone, which is enough where the three channels are equal.
std::uint8_t grey(const RgbImage& image, int x, int y) { return image.at(x, y)[0]; }

TEST(PicturesTest, ShrinkingAveragesThePixelsItCovers) {
    RgbImage checker(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) std::fill_n(checker.at(x, y), 3, (x + y) % 2 ? 200 : 100);
    // Each target pixel covers a 2 by 2 block with two pixels of 100 and two of 200, so the mean
    // is 600 / 4 = 150. Picking a single pixel would give 100 or 200.
    const RgbImage small = shrink(checker, 2, 1);
    EXPECT_EQ(grey(small, 0, 0), 150);
    EXPECT_EQ(grey(small, 1, 0), 150);
}

TEST(PicturesTest, TheSheetHoldsEveryThumbnailWithItsCaptionBelow) {
    std::vector<CaptionedPicture> pictures;
    // Pictures of 64 by 32 shrink to 32 by 16, and a different grey for each tells in which cell
    // it landed.
    for (std::uint8_t level : {50, 100, 150, 200}) pictures.push_back({RgbImage(64, 32, level), "WIN 7084 FT"});
    const RgbImage sheet = composeContactSheet(pictures, 32, 3);
    // Two rows of three columns, 8 pixels of margin, captions 22 pixels high.
    EXPECT_EQ(sheet.width, 8 + 3 * (32 + 8));
    // Worked out, the sheet is 128 wide and 8 + 2 * 46 = 100 high; the fourth picture alone makes
    // the second row necessary.
    EXPECT_EQ(sheet.height, 8 + 2 * (16 + 22 + 8));
    EXPECT_EQ(grey(sheet, 8 + 16, 8 + 8), 50) << "first thumbnail, first row";
    EXPECT_EQ(grey(sheet, 8 + 2 * 40 + 16, 8 + 8), 150) << "third thumbnail";
    EXPECT_EQ(grey(sheet, 8 + 16, 8 + 46 + 8), 200) << "fourth, on the second row";
    // Counts bright pixels in the 32 by 22 strip under the first thumbnail. The threshold lies
    // above the brightest thumbnail grey, 200, so picture pixels cannot be taken for lettering.
    int lit = 0;
    for (int y = 8 + 16; y < 8 + 16 + 22; ++y)
        for (int x = 8; x < 8 + 32; ++x) lit += grey(sheet, x, y) > 200;
    EXPECT_GT(lit, 20) << "the caption is drawn under the first thumbnail";
}

TEST(PicturesTest, CaptionsAreDrawnInTheFontAndCutAtTheEdge) {
    RgbImage image(12, 7);
    const std::uint8_t white[3] = {255, 255, 255};
    drawCaption(image, 0, 0, "i1", 1, white);  // lower case draws as upper
    // Bit 0x10 of a row is the leftmost column and each step to the right tests the next lower
    // bit. Unlit pixels must not be 255 either, so stray marks fail as well.
    const std::uint8_t* rows = glyphRows('I');
    for (int y = 0; y < kGlyphHeight; ++y)
        for (int x = 0; x < kGlyphWidth; ++x)
            EXPECT_EQ(grey(image, x, y) == 255, bool(rows[y] & (0x10 >> x))) << x << "," << y;
    // From (10, 5) just two columns and two rows of the 12 by 7 image remain; the rest of the
    // enlarged glyph has to be clipped.
    drawCaption(image, 10, 5, "W", 3, white);  // mostly outside: no harm
    EXPECT_NE(glyphRows('?'), glyphRows('A')) << "a missing character shows as a box";
}

TEST(PicturesTest, PngFilesReadBackPixelForPixel) {
    testing::ScratchDirectory scratch;
    // Unequal sides and marks in opposite corners and different channels make a flipped row, a
    // swapped side or a red and blue mix-up show in the comparison.
    RgbImage image(3, 2);
    image.at(0, 0)[0] = 255;  // red, top left
    image.at(2, 1)[2] = 255;  // blue, bottom right
    const std::string path = (scratch.path() / "tiny.png").string();
    ASSERT_TRUE(writePng(image, path));
    RgbImage back;
    ASSERT_TRUE(readPng(path, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, image.pixels);
    // The parent folder does not exist: writePng reports failure and does not create it.
    EXPECT_FALSE(writePng(image, (scratch.path() / "no/folder/x.png").string()));
    EXPECT_FALSE(readPng((scratch.path() / "missing.png").string(), back));
}

TEST(PicturesTest, ThePicturesFolderIsMadeOrRefused) {
    testing::ScratchDirectory scratch;
    std::string message;
    // Neither "a" nor "a/b" exists yet, so prepare has to create both levels.
    Screenshots nested((scratch.path() / "a/b").string());
    EXPECT_TRUE(nested.prepare(message));
    const auto file = scratch.write("plain-file", "x");
    Screenshots onAFile(file.string());
    EXPECT_FALSE(onAFile.prepare(message));
    EXPECT_NE(message.find("cannot hold pictures"), std::string::npos);
    // The preset text proves that writeContactSheet clears the name itself. Having nothing to
    // write counts as success.
    std::string sheet = "unset";
    EXPECT_TRUE(nested.writeContactSheet(sheet));
    EXPECT_EQ(sheet, "") << "no pictures, no sheet";
}

TEST(PicturesTest, AFolderNoFileCanBeMadeInIsRefusedAtOnce) {
    testing::ScratchDirectory scratch;
    std::vector<std::filesystem::path> unwritable = {"/proc"};  // even for the super-user
    const auto locked = scratch.path() / "locked";
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The super-user is not bound by permission bits and could write into the locked folder, so it
    // joins the list for other users only.
    if (geteuid() != 0) unwritable.push_back(locked);
    for (const auto& folder : unwritable) {
        std::string message;
        Screenshots pictures(folder.string());
        EXPECT_FALSE(pictures.prepare(message)) << folder;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the folder's name.
        EXPECT_EQ(message.rfind(folder.string() + ": cannot hold pictures (", 0), 0u) << message;
    }
    // Gives the write permission back, which the second half needs to see the same folder
    // accepted.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    // A folder that takes files is left as it was found.
    std::string message;
    Screenshots pictures(locked.string());
    EXPECT_TRUE(pictures.prepare(message)) << message;
    EXPECT_TRUE(std::filesystem::is_empty(locked));
}

}  // namespace
}  // namespace quorvel::app
