// What the screen says about the jump: why it ended (and the outcome the
// records keep for it), the hits taken, the flat spin's taps and time left,
// the pause panel with the player's keys, and what the pass puts into the
// picture, with and without a kept result.
#include <gtest/gtest.h>

#include "app/draw/FramePicture.h"
#include "app/frame/EndReason.h"
#include "app/frame/PlayStatus.h"
#include "app/frame/RecordKeeper.h"
#include "app/input/KeyBindings.h"
#include "app/state/GameState.h"

namespace quorvel::app {
namespace {

// A jump in progress at 60000 ft, far above the landing band and the 1500 ft floor, so a test row
// has to set only what matters to it.
GameState falling() {
    GameState g;
    g.homeScreen = false;
    g.altitudeFeet = 60000;
    return g;
}

TEST(EndReason, EveryWayAJumpEndsIsNamedAndKeptAsItsOutcome) {
    // Several rows meet more than one condition and so fix the order of precedence: the fifth
    // collision outranks both a landing and the top speed, and the top speed of 300 outranks the
    // flat spin it happens in. Altitudes are rounded to the nearest foot, 9999.6 to 10000 and
    // 1500.4 to 1500. Top speed and an overlong spin are different reasons but share the outcome
    // FlatSpin.
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*arrange)(GameState&);
        EndReason reason;
        Outcome outcome;
        const char* line;
    } cases[] = {
        {"a landing", [](GameState& g) { g.won = true, g.altitudeFeet = 8903.1f; }, EndReason::Landed, Outcome::Won,
         "Landed at 8903 ft"},
        {"a landing after hits",
         [](GameState& g) { g.won = true, g.altitudeFeet = 1500.4f, g.collisionCount = 2; }, EndReason::Landed,
         Outcome::Won, "Landed at 1500 ft after 2 collisions"},
        {"a landing after one hit", [](GameState& g) { g.won = true, g.altitudeFeet = 9999.6f, g.collisionCount = 1; },
         EndReason::Landed, Outcome::Won, "Landed at 10000 ft after 1 collision"},
        {"the fifth collision", [](GameState& g) { g.gameOver = true, g.collisionCount = 5; }, EndReason::Collisions,
         Outcome::Collisions, "Five collisions ended the jump"},
        {"a fifth collision in the pass of the landing",
         [](GameState& g) { g.won = true, g.gameOver = true, g.collisionCount = 5; }, EndReason::Collisions,
         Outcome::Collisions, "Five collisions ended the jump"},
        {"the top fall speed",
         [](GameState& g) { g.gameOver = true, g.fallSpeed = 300, g.inFlatSpin = true, g.flatSpinTime = 9; },
         EndReason::TopSpeed, Outcome::FlatSpin, "The top fall speed ended the jump"},
        {"a flat spin held too long",
         [](GameState& g) { g.gameOver = true, g.fallSpeed = 250, g.inFlatSpin = true, g.flatSpinTime = 50.01; },
         EndReason::FlatSpinTooLong, Outcome::FlatSpin, "A flat spin held over 50 s ended the jump"},
        {"the top speed and the fifth hit in one pass",
         [](GameState& g) { g.gameOver = true, g.fallSpeed = 300, g.collisionCount = 5; }, EndReason::Collisions,
         Outcome::Collisions, "Five collisions ended the jump"},
        {"the ground", [](GameState& g) { g.gameOver = true, g.altitudeFeet = 1500, g.collisionCount = 4; },
         EndReason::Ground, Outcome::Ground, "Fell past 1500 ft without landing"},
    };
    for (const auto& c : cases) {
        GameState g = falling();
        c.arrange(g);
        const std::optional<EndReason> reason = endReasonOf(g);
        // An assertion that stops the test, because the lines below read the optional's value.
        ASSERT_TRUE(reason) << c.what;
        EXPECT_EQ(*reason, c.reason) << c.what;
        EXPECT_EQ(outcomeFor(*reason), c.outcome) << c.what;
        // outcomeOf goes straight from the state to the outcome, while the line above goes by way
        // of the reason. The two must not drift apart, or the screen and the records would tell
        // different stories.
        EXPECT_EQ(outcomeOf(g), c.outcome) << c.what << ": the records keep the same";
        EXPECT_EQ(endReasonLine(*reason, g), c.line) << c.what;
    }
    // Each value is just short of its limit, 49 of 50 seconds and 4 of 5 hits, and a spin in
    // progress is not an end in itself.
    GameState going = falling();
    going.inFlatSpin = true, going.flatSpinTime = 49, going.collisionCount = 4;
    EXPECT_FALSE(endReasonOf(going)) << "nothing has ended";
}

TEST(PlayStatus, TheHitsLineShowsOnlyDuringTheJump) {
    // A pause keeps the line, while the home screen and both kinds of ending give an empty string.
    const struct {
        const char* what;
        void (*arrange)(GameState&);
        const char* line;
    } cases[] = {
        {"the home screen", [](GameState& g) { g.homeScreen = true; }, ""},
        {"no hit yet", [](GameState&) {}, "Hits 0 of 5"},
        {"four hits", [](GameState& g) { g.collisionCount = 4; }, "Hits 4 of 5"},
        {"paused", [](GameState& g) { g.collisionCount = 2, g.options.paused = true; }, "Hits 2 of 5"},
        {"won", [](GameState& g) { g.won = true, g.collisionCount = 1; }, ""},
        {"over", [](GameState& g) { g.gameOver = true, g.collisionCount = 5; }, ""},
    };
    for (const auto& c : cases) {
        GameState g = falling();
        c.arrange(g);
        EXPECT_EQ(hitsLine(g), c.line) << c.what;
    }
}

TEST(PlayStatus, TheFlatSpinLinesCountTheTapsAndTheSecondsLeftForAsLongAsTheSpin) {
    // The recovery takes six taps, so two done leave 4 and five done leave "once more". Time left
    // is not cut down to whole seconds: 50 - 0.02 = 49.98 shows as 50, and 50 - 49.2 = 0.8 shows
    // as 1. At 50.3 s nothing is shown, because the game is over in that same pass, so no negative
    // time can appear.
    const struct {
        const char* what;
        bool spin;
        double taps, seconds;
        // Null where the row ends nothing; the loop checks before calling it.
        void (*end)(GameState&);
        std::vector<std::string> lines;
    } cases[] = {
        {"no spin", false, 0, 0, nullptr, {}},
        {"the spin's first frame", true, 0, 0.02, nullptr,
         {"Flat spin! Tap KP0 6 more times", "It ends the jump in 50 s"}},
        {"two taps in", true, 2, 12, nullptr, {"Flat spin! Tap KP0 4 more times", "It ends the jump in 38 s"}},
        {"the last tap to go", true, 5, 49.2, nullptr, {"Flat spin! Tap KP0 once more", "It ends the jump in 1 s"}},
        {"past the limit, in the pass that ends it", true, 1, 50.3, [](GameState& g) { g.gameOver = true; }, {}},
        {"a landing during the spin", true, 3, 20, [](GameState& g) { g.won = true; }, {}},
    };
    for (const auto& c : cases) {
        GameState g = falling();
        g.inFlatSpin = c.spin, g.recoveryTaps = c.taps, g.flatSpinTime = c.seconds;
        if (c.end) c.end(g);
        EXPECT_EQ(flatSpinLines(g, "KP0"), c.lines) << c.what;
    }
}

TEST(PlayStatus, ThePausePanelNamesThePlayersOwnKeys) {
    // Takes no argument: the key names come from the bindings in force, which are still the
    // defaults here.
    EXPECT_EQ(pausePanelLines(), (std::vector<std::string>{"Paused", "P to go on", "O for options", "ESC to quit"}));
    KeyBindings keys = defaultKeyBindings();
    // The list is addressed by position, so these numbers have to follow the order of the default
    // bindings.
    keys[8] = ' ';   // pause
    keys[10] = 262;  // options: F5
    // Replaces the bindings for the whole process, not just for this test.
    bindKeys(keys);
    EXPECT_EQ(pausePanelLines(),
              (std::vector<std::string>{"Paused", "SPACE to go on", "F5 for options", "ESC to quit"}));
    // Puts the defaults back for later tests in the same process; the next one expects the recover
    // key to be called SPACE. The checks above do not stop the test on failure, so this line is
    // still reached.
    bindKeys(defaultKeyBindings());
}

TEST(PlayStatus, ThePassFillsThePictureAndTheEndSaysWhyWithOrWithoutAResult) {
    GameState g = falling();
    g.collisionCount = 1;
    g.inFlatSpin = true;
    FramePicture during;
    // The flag says whether the options screen is open. The picture is filled in place, and each
    // call below gets a new one so that no line is left over from an earlier case.
    playStatusRules(g, false, during);
    EXPECT_EQ(during.status.hits, "Hits 1 of 5");
    EXPECT_EQ(during.status.flatSpin.size(), 2u);
    EXPECT_EQ(during.status.flatSpin[0], "Flat spin! Tap SPACE 6 more times") << "the recover key's name";
    EXPECT_TRUE(during.status.pausePanel.empty());
    EXPECT_EQ(during.status.endReason, "");

    g.options.paused = true;
    FramePicture paused;
    playStatusRules(g, false, paused);
    EXPECT_EQ(paused.status.pausePanel.front(), "Paused");
    EXPECT_EQ(paused.status.hits, "Hits 1 of 5") << "the jump's lines stay beside the panel";
    FramePicture underOptions;
    // The state is still paused; the flag alone keeps the panel away.
    playStatusRules(g, true, underOptions);
    EXPECT_TRUE(underOptions.status.pausePanel.empty()) << "the options screen opened from the pause is not covered";

    // Starts again from a clean fall, which also clears the spin and the pause set above.
    g = falling();
    g.gameOver = true, g.collisionCount = 5;
    FramePicture replayed;  // a replay keeps no result: no standing
    playStatusRules(g, false, replayed);
    EXPECT_EQ(replayed.status.endReason, "Five collisions ended the jump");
    EXPECT_EQ(replayed.status.hits, "");
    FramePicture kept;
    // Stands for a result the records have kept. The reason must read the same with it as without
    // it, and the pass must leave it in place.
    kept.standing = Standing{};
    playStatusRules(g, false, kept);
    EXPECT_EQ(kept.status.endReason, "Five collisions ended the jump");
    EXPECT_TRUE(kept.standing);

    g.options.paused = true;
    FramePicture pausedAtTheEnd;
    // The same standing as before, but now the pause makes playStatusRules remove it from the
    // picture. The panel replaces the end lines, so the two never share the screen here.
    pausedAtTheEnd.standing = Standing{};
    playStatusRules(g, false, pausedAtTheEnd);
    EXPECT_FALSE(pausedAtTheEnd.standing) << "the end lines give way to the panel";
    EXPECT_EQ(pausedAtTheEnd.status.endReason, "");
    EXPECT_FALSE(pausedAtTheEnd.status.pausePanel.empty());
}

}  // namespace
}  // namespace quorvel::app
