// The race against the ghost as the player is shown it: where the marker
// stands at the window's edge and where it points, for a ghost in view, off
// each edge, off the corners and behind the camera, out of the HUD's boxes;
// the gap line; and the pass's picture with the ghost shown, hidden and
// ended.
#include <gtest/gtest.h>

#include <cmath>

#include "app/draw/HudLayout.h"
#include "app/frame/GhostRace.h"
#include "app/frame/RecordKeeper.h"
#include "scene/Camera.h"
#include "app/state/GameState.h"

namespace quorvel::app {
namespace {

constexpr int kWidth = 1000, kHeight = 500;
constexpr double kClearance = 20;

// Clip coordinates are the point itself: the window's edges are x and y of
// -1 and 1, w is always 1.
WindowView flatView() { return {Mat4(1), Mat4(1), kWidth, kHeight}; }

// A camera at the origin looking along -z, the way the game's perspective
// divides: w is the point's distance in front of it.
WindowView cameraView() {
    return {lookAt(Vec3(0, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0)), perspective(25, 2, 0.1f, 1000), kWidth, kHeight};
}

struct Expected {
    double x, y, dx, dy;
};

void expectMarker(const std::optional<GhostMarker>& m, const Expected& e) {
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->x, e.x, 1e-3);
    EXPECT_NEAR(m->y, e.y, 1e-3);
    const double length = std::hypot(e.dx, e.dy);
    EXPECT_NEAR(m->dx, e.dx / length, 1e-4);
    EXPECT_NEAR(m->dy, e.dy / length, 1e-4);
}

TEST(GhostMarker, StandsWhereTheLineFromTheCentreLeavesTheWindowAndPointsAtTheGhost) {
    struct Case {
        const char* where;
        WindowView view;
        Vec3 ghost;
        std::optional<Expected> marker;
    };
    const Case cases[] = {
        {"in view", flatView(), {0.5f, -0.5f, 0}, std::nullopt},
        {"on the corner, still in view", flatView(), {1, -1, 0}, std::nullopt},
        {"below", flatView(), {0, -2, 0}, Expected{500, 20, 0, -1}},
        {"above", flatView(), {0, 1.2f, 0}, Expected{500, 480, 0, 1}},
        {"off the right", flatView(), {3, 0, 0}, Expected{980, 250, 1, 0}},
        // The line meets the left edge first, 0.64 of the way; from there
        // the ghost at (-250, 375) is left and a little up.
        {"off the left, high", flatView(), {-1.5f, 0.5f, 0}, Expected{20, 330, -270, 45}},
        // Aimed at the corner: both edges at once.
        {"off the lower right corner", flatView(), {1.92f, -1.84f, 0}, Expected{980, 20, 480, -230}},
        {"far off the upper right", flatView(), {100, 100, 0}, Expected{960, 480, 49540, 24770}},
        {"ahead, far to the right", cameraView(), {100, 0, -5}, Expected{980, 250, 1, 0}},
        // Behind the camera the division would put these on the other side.
        {"behind, to the right", cameraView(), {1, 0, 5}, Expected{980, 250, 1, 0}},
        {"behind, below", cameraView(), {0, -1, 5}, Expected{500, 20, 0, -1}},
        {"straight behind", cameraView(), {0, 0, 5}, Expected{500, 20, 0, -1}},
        {"ahead, straight on", cameraView(), {0, 0, -5}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const auto marker = ghostMarkerFor(c.view, c.ghost, kClearance, {});
        if (!c.marker) {
            EXPECT_FALSE(marker);
            continue;
        }
        expectMarker(marker, *c.marker);
    }
}

TEST(GhostMarker, StaysInsideTheWindowWhereverTheGhostIs) {
    for (int degrees = 0; degrees < 360; degrees += 3) {
        const double a = degrees * M_PI / 180;
        for (const WindowView& view : {flatView(), cameraView()}) {
            const Vec3 ghost = view.projection.m[11] == 0
                                   ? Vec3(static_cast<float>(3 * std::cos(a)), static_cast<float>(3 * std::sin(a)), 0)
                                   : Vec3(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 2);
            const auto marker = ghostMarkerFor(view, ghost, kClearance, {});
            ASSERT_TRUE(marker) << degrees;
            EXPECT_GE(marker->x, kClearance - 1e-6) << degrees;
            EXPECT_LE(marker->x, kWidth - kClearance + 1e-6) << degrees;
            EXPECT_GE(marker->y, kClearance - 1e-6) << degrees;
            EXPECT_LE(marker->y, kHeight - kClearance + 1e-6) << degrees;
            EXPECT_NEAR(std::hypot(marker->dx, marker->dy), 1, 1e-9) << degrees;
        }
    }
}

TEST(GhostMarker, KeepsOutOfTheHudsBoxesAlongItsEdge) {
    const TextBox lowerRight{800, 0, 1000, 120}, statistics{0, 10, 400, 40}, nextLine{400, 10, 600, 40},
        corner{900, 0, 1000, 60}, wholeBottom{0, 0, 1000, 60};
    struct Case {
        const char* where;
        Vec3 ghost;
        std::vector<TextBox> boxes;
        Expected marker;
    };
    const Case cases[] = {
        // On the right edge at (980, 70): up along it, over the box.
        {"up out of the gauge's corner", {1.6f, -1.2f, 0}, {lowerRight}, {980, 140, 320, -190}},
        // On the bottom edge at (316, 20): right along it, past the line.
        {"along the bottom past a line", {-0.8f, -2, 0}, {statistics}, {420, 20, -320, -270}},
        {"past two lines side by side", {-0.8f, -2, 0}, {statistics, nextLine}, {620, 20, -520, -270}},
        // In the corner: up is nearer than left.
        {"out of a corner the shorter way", {1.92f, -1.84f, 0}, {corner}, {980, 80, 480, -290}},
        {"in from a box along the whole edge", {0, -2, 0}, {wholeBottom}, {500, 80, 0, -1}},
        {"clear of a box elsewhere", {0, -2, 0}, {lowerRight}, {500, 20, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        expectMarker(ghostMarkerFor(flatView(), c.ghost, kClearance, c.boxes), c.marker);
    }
}

TEST(GhostGap, SaysAheadOrBehindToATenthOfASecondAndInWholeSecondsFromAHundred) {
    const struct {
        double lead;
        const char* line;
    } cases[] = {
        {1.84, "Ghost 1.8 s ahead"},   {-0.44, "Ghost 0.4 s behind"}, {0.049, "Ghost level with you"},
        {-0.049, "Ghost level with you"}, {0, "Ghost level with you"}, {0.051, "Ghost 0.1 s ahead"},
        {75, "Ghost 75.0 s ahead"},    {99.94, "Ghost 99.9 s ahead"},    {99.96, "Ghost 100 s ahead"},
        {-123.46, "Ghost 123 s behind"},
    };
    for (const auto& c : cases) EXPECT_EQ(ghostGapLine(c.lead), c.line) << c.lead;
}

// The gap line has a row of its own among the HUD's lines: a line's height
// (20 pixels at HUD scale 1, the text 18) from every other row.
TEST(GhostGap, HasARowOfItsOwnAmongTheHudsLines) {
    for (HudRow row : {HudRow::Statistics, HudRow::Wireframe, HudRow::Sampling, HudRow::MipMap, HudRow::Transparency,
                       HudRow::FrustumCulling, HudRow::Pause, HudRow::Mute, HudRow::Ghost})
        EXPECT_GE(std::abs(hudRowY(row) - hudRowY(HudRow::GhostGap)), 20) << static_cast<int>(row);
}

// A pass's picture from the real rule: a keeper racing a ghost whose track
// has the clock, the game's own camera and window.
class RaceGhostTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera.look(0, {640, 360, 0}, 1280, 720);
        state.camera = &camera;
        state.windowWidth = 1280, state.windowHeight = 720;
        state.homeScreen = false;
        state.startAltitudeFeet = 128100;
    }
    // A replay's keeper (it keeps no result) racing a track through
    // (lateral, vertical) offsets: 128100 ft at 0 s, 28100 ft at 20 s.
    RecordKeeper keeper(float lateral, float vertical, bool timed = true) {
        RecordKeeper k(Jumper::Player, false, true, stderr);
        GhostTrack track;
        track.resultLine = "2026-12-14T18:02:06Z\tplayer\twon\t1500.0\t0\t58.264\t1000";
        track.points = {{128100, lateral, vertical, 0, 0, 0, 0}, {28100, lateral, vertical, 0, 0, 0, 20}};
        track.timed = timed;
        k.setGhost(track);
        return k;
    }
    // The passes of a jump up to `seconds` after Enter, ending at the altitude.
    void fall(RecordKeeper& k, double seconds, float feet) {
        state.homeScreen = true;
        k.passFinished(state, 0.1);
        state.homeScreen = false;  // Enter
        state.altitudeFeet = 128100;
        k.passFinished(state, 0.1);
        state.altitudeFeet = feet;
        k.passFinished(state, seconds);
    }
    FramePicture raced(const RecordKeeper& k) {
        FramePicture picture;
        raceGhost(state, k, picture);
        placeGhostMarker(state, picture);
        return picture;
    }

    scene::Camera camera{Mat4(1), nullptr};
    GameState state;
};

TEST_F(RaceGhostTest, TheGhostBesideTheAstronautShowsWithItsGapAndNoMarker) {
    RecordKeeper k = keeper(40, 20);
    fall(k, 12, 78100);  // the ghost passed 78100 ft at 10 s
    const FramePicture picture = raced(k);
    ASSERT_TRUE(picture.ghost);
    EXPECT_EQ(picture.ghost->lateralOffset, 40);
    EXPECT_FALSE(picture.ghostMarker) << "in view";
    EXPECT_EQ(picture.ghostGap, "Ghost 2.0 s ahead");
}

TEST_F(RaceGhostTest, AGhostSteeredBelowTheViewGetsAMarkerOnTheBottomEdgeUnderIt) {
    RecordKeeper k = keeper(130, -120);  // where the autopilot flies
    fall(k, 8, 78100);
    const FramePicture picture = raced(k);
    ASSERT_TRUE(picture.ghostMarker);
    EXPECT_LT(picture.ghostMarker->y, 100) << "at the bottom";
    EXPECT_GT(picture.ghostMarker->x, 640) << "right of the middle, as the ghost is";
    EXPECT_LT(picture.ghostMarker->dy, 0) << "pointing down";
    EXPECT_EQ(picture.ghostGap, "Ghost 2.0 s behind");
}

TEST_F(RaceGhostTest, NothingShowsWithoutAGhostRacing) {
    struct Case {
        const char* why;
        std::function<void(RecordKeeper&)> change;
    };
    const Case cases[] = {
        {"G hid it", [](RecordKeeper& k) { k.ghostOptionLine(true, 0.1); }},
        {"the jump is won", [this](RecordKeeper&) { state.won = true; }},
        {"below the best jump's end", [this](RecordKeeper&) { state.altitudeFeet = 20000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RecordKeeper k = keeper(130, -120);
        fall(k, 8, 78100);
        c.change(k);
        const FramePicture picture = raced(k);
        EXPECT_FALSE(picture.ghost);
        EXPECT_FALSE(picture.ghostMarker);
        EXPECT_EQ(picture.ghostGap, "");
        state = GameState();
        SetUp();
    }
    RecordKeeper untimed = keeper(130, -120, false);
    fall(untimed, 8, 78100);
    const FramePicture picture = raced(untimed);
    EXPECT_TRUE(picture.ghost && picture.ghostMarker) << "a track of the first format still races";
    EXPECT_EQ(picture.ghostGap, "") << "with no clock to tell the gap by";
}

}  // namespace
}  // namespace quorvel::app
