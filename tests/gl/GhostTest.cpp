// The ghost on the real world: the best jump's astronaut is drawn where the
// track says at the player's altitude (found in the picture), translucent,
// writing no depth and costing one draw of the astronaut's mesh; and it
// changes nothing in a jump, so a replay ends with the same summary line with
// and without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "WorldFixture.h"
#include "app/data/ReplayFile.h"
#include "app/demo/ReplayInput.h"
#include "app/frame/RunSummary.h"
#include "app/draw/GhostDraw.h"
#include "app/draw/Passes.h"
#include "app/frame/FrameUpdate.h"
#include "app/frame/AltitudeRules.h"
#include "app/input/KeyMap.h"
#include "app/frame/MainLoop.h"
#include "app/frame/RecordKeeper.h"
#include "app/world/World.h"
#include "physics/ActorRules.h"
#include "scene/Astronaut.h"
#include "platform/FrameInputBackend.h"
#include "platform/LiveInput.h"
#include "scene/Camera.h"

namespace quorvel::testing {
namespace {

void resetAstronautClass() {
    scene::Astronaut::lateralOffset = 0;
    scene::Astronaut::verticalOffset = 0;
    scene::Astronaut::diveDepth = 0;
}

// Makes a keeper the game's for a scope, and no keeper again after it.
struct KeeperInPlay {
    explicit KeeperInPlay(app::RecordKeeper* keeper) { app::recordKeeper = keeper; }
    ~KeeperInPlay() { app::recordKeeper = nullptr; }
};

app::RecordKeeper keeperWithGhost(std::vector<app::TrackPoint> points) {
    app::RecordKeeper keeper(app::Jumper::Player, false, true, stderr);
    app::GhostTrack track;
    track.resultLine = "2026-12-14T18:02:06Z\tplayer\twon\t1500.0\t0\t58.264\t1000";
    track.points = std::move(points);
    keeper.setGhost(track);
    return keeper;
}

struct Picture {
    std::vector<unsigned char> rgb;
    std::vector<float> depth;
    GLuint primitives = 0;
};

// Where the differing pixels of two pictures lie: their count and centre.
struct Difference {
    int pixels = 0;
    double x = 0, y = 0;
    int medianChange = 0;  // of the most changed channel of each pixel
};

class GhostTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        game.homeScreen = false;  // during a jump
        game.startAltitudeFeet = app::kStartAltitudeFeet;
        app::updateFrame(0, input.controls);  // the camera's matrices
        // The astronaut itself is drawn shrunk to a point, so whatever
        // changes in the picture is the ghost.
        game.astronaut->modelMatrix = Mat4(0.0f);
        glQueries_ = 0;
        glGenQueries(1, &glQueries_);
    }
    void TearDown() override {
        glDeleteQueries(1, &glQueries_);
        resetAstronautClass();
        GameWorldTest::TearDown();
    }

    void atAltitude(float feet) {
        game.earthProgress = (app::kStartAltitudeFeet - feet) / app::kFeetPerProgress;
        game.altitudeFeet = feet;  // as the altitude rules leave it
    }

    Picture draw(app::RecordKeeper* keeper) {
        app::FramePicture frame;  // where the keeper puts the ghost this pass
        if (keeper) frame.ghost = keeper->ghostPoint(game);
        app::clearFrame();
        glBeginQuery(GL_PRIMITIVES_GENERATED, glQueries_);
        app::renderPass(frame);
        glEndQuery(GL_PRIMITIVES_GENERATED);
        Picture picture;
        glGetQueryObjectuiv(glQueries_, GL_QUERY_RESULT, &picture.primitives);
        picture.rgb.resize(kWidth * kHeight * 3);
        picture.depth.resize(kWidth * kHeight);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb.data());
        glReadPixels(0, 0, kWidth, kHeight, GL_DEPTH_COMPONENT, GL_FLOAT, picture.depth.data());
        return picture;
    }

    static Difference difference(const Picture& a, const Picture& b) {
        Difference d;
        std::vector<int> changes;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const size_t at = 3 * (static_cast<size_t>(y) * kWidth + x);
                int most = 0;
                for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a.rgb[at + c] - b.rgb[at + c]));
                if (most <= 2) continue;
                changes.push_back(most);
                ++d.pixels;
                d.x += x;
                d.y += y;
            }
        if (d.pixels) d.x /= d.pixels, d.y /= d.pixels;
        if (d.pixels) {
            std::nth_element(changes.begin(), changes.begin() + d.pixels / 2, changes.end());
            d.medianChange = changes[d.pixels / 2];
        }
        return d;
    }

    // The window x (pixels) of the ghost's origin for a track point.
    double windowX(const app::TrackPoint& p) const {
        const Mat4 model = physics::astronautModelMatrix(Vec3(p.lateralOffset, p.verticalOffset, -p.diveDepth), 0);
        const Vec4 clip = game.camera->projectionMatrix * (game.camera->viewMatrix * (model * Vec4(0, 0, 0, 1)));
        return (clip.x / clip.w * 0.5 + 0.5) * kWidth;
    }

    GLuint glQueries_ = 0;
};

TEST_F(GhostTest, TheGhostIsDrawnAtTheTracksLateralPlaceForTheAltitudeTranslucentAndWithoutDepth) {
    const app::TrackPoint right{app::kStartAltitudeFeet, 120, 0, 0, 30, 0};
    const app::TrackPoint left{100000, -120, 0, 0, 30, 0};
    app::RecordKeeper keeper = keeperWithGhost({right, left, {60000, 0, 0, 0, 30, 0}});

    struct Case {
        float altitudeFeet;
        const app::TrackPoint& expected;
    };
    const Case cases[] = {{app::kStartAltitudeFeet, right}, {120000, left}, {100000, left}};
    std::vector<double> centres;
    for (const Case& c : cases) {
        atAltitude(c.altitudeFeet);
        const Picture with = draw(&keeper);
        const Picture plain = draw(nullptr);
        const Difference d = difference(with, plain);
        ASSERT_GT(d.pixels, 200) << "the ghost shows at " << c.altitudeFeet << " ft";
        centres.push_back(d.x);
        EXPECT_TRUE(with.depth == plain.depth) << "the ghost writes no depth";
        EXPECT_EQ(with.primitives - plain.primitives, game.astronaut->mesh.faceCount)
            << "one more draw of the astronaut's mesh";
        // Translucent: a single layer changes a pixel by the ghost's share of
        // it at most (where the figure lies over itself, the layers add up).
        EXPECT_LE(d.medianChange, std::lround(app::kGhostOpacity * 255) + 2);
    }
    // The centre of the changed pixels moves as the track's lateral offset
    // does, by the distance the camera puts between the two places.
    const double expectedShift = windowX(right) - windowX(left);
    ASSERT_GT(std::abs(expectedShift), 40) << "the two places are apart on screen";
    EXPECT_NEAR(centres[0] - centres[1], expectedShift, 0.15 * std::abs(expectedShift));
    EXPECT_NEAR(centres[1], centres[2], 1.0) << "the same point above and at its altitude";

    atAltitude(50000);  // below the end of the best jump: no ghost
    EXPECT_EQ(difference(draw(&keeper), draw(nullptr)).pixels, 0);
    atAltitude(app::kStartAltitudeFeet);
    keeper.ghostOptionLine(true, 0.1);  // G hides it
    EXPECT_EQ(difference(draw(&keeper), draw(nullptr)).pixels, 0);
    game.homeScreen = true;
    keeper.ghostOptionLine(true, 0.1);
    EXPECT_EQ(difference(draw(&keeper), draw(nullptr)).pixels, 0) << "never on the home screen";
}

// A jump played, recorded and replayed twice on fresh worlds, once racing a
// ghost that flies the astronaut's own lane all the way down.
class GhostReplayTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        glViewport(0, 0, 64, 48);
    }
    void TearDown() override {
        platform::setBackend(log.get());
        if (rebuilt_) app::teardownWorld();
        GameWorldTest::TearDown();
        resetAstronautClass();
    }

    // Passes until the loop stops, `most` have run, or `between` says stop.
    long runFrames(platform::FrameSource& source, platform::FrameSink* sink, long most,
                   const std::function<bool(long)>& between = nullptr) {
        platform::FrameInputBackend framed(log.get(), source, sink);
        platform::setBackend(&framed);
        framed.start();
        app::MainLoop loop(framed);
        long passes = 0;
        bool going = true;
        while (going && passes < most) {
            going = loop.runPass();
            ++passes;
            if (between && !between(passes)) break;
        }
        framed.stop();
        platform::setBackend(log.get());
        return framed.frameCount();
    }

    void freshWorld() {
        if (rebuilt_) app::teardownWorld();
        else teardownNow();
        game = app::GameState();
        game.windowWidth = kWidth;
        game.windowHeight = kHeight;
        resetAstronautClass();
        app::setupWorld();
        rebuilt_ = true;
    }

    bool rebuilt_ = false;
};

TEST_F(GhostReplayTest, AReplayEndsWithTheSameSummaryWithAndWithoutTheGhost) {
    ScratchDirectory scratch;
    const std::string file = (scratch.path() / "session.rec").string();
    script->setTime(1.0);
    // Into the first satellite's lane and through it, with the fall sped up.
    auto play = [&](long pass) {
        script->advanceTime(0.05);
        switch (pass) {
            case 2: script->tap(app::kKeyEnter); break;
            case 4: script->press(app::kKeyD); break;
            case 10: script->release(app::kKeyD), script->press(app::kKeyW); break;
            case 20: script->release(app::kKeyW), script->press(app::kKeyK); break;
            case 40: script->release(app::kKeyK); break;
            default: break;
        }
    };
    {
        platform::LiveInput keyboard(*log);
        app::RecordingWriter writer;
        std::string message;
        ASSERT_TRUE(writer.open(file, kWidth, kHeight, message)) << message;
        runFrames(keyboard, &writer, 200, [&](long pass) { return play(pass), true; });
        ASSERT_TRUE(writer.close());
        EXPECT_GE(game.collisionCount, 1) << "the satellite was met";
    }
    std::string message;
    const auto recording = app::loadRecording(file, message);
    ASSERT_TRUE(recording) << message;

    // The ghost sits in the astronaut's lane at every altitude.
    std::vector<app::TrackPoint> lane;
    for (float feet = app::kStartAltitudeFeet; feet > 1000; feet -= 250) lane.push_back({feet, 0, 0, 0, 0, 0});
    app::RecordKeeper keeper = keeperWithGhost(lane);

    std::string summaries[2];
    long ghostPasses = 0;
    for (int withGhost = 0; withGhost < 2; ++withGhost) {
        freshWorld();
        KeeperInPlay inPlay(withGhost ? &keeper : nullptr);
        app::ReplayInput replay(*recording, nullptr, true);
        const long frames = runFrames(replay, nullptr, 1000, [&](long) {
            if (withGhost && keeper.ghostPoint(game)) ++ghostPasses;
            return true;
        });
        EXPECT_EQ(frames, 200);
        summaries[withGhost] = app::summaryLine(app::summarize(game, frames));
    }
    EXPECT_GT(ghostPasses, 150) << "the ghost was there for the jump";
    EXPECT_EQ(summaries[1], summaries[0]);
}

// Play again: the second round's jump, kept as best.rec by the game's own
// keeper, replays on a fresh start to the summary line written in it (its
// frames start after the play-again pass and its clock starts at 0).
TEST_F(GhostReplayTest, ASecondRoundsBestJumpReplaysFromAFreshStartToItsOwnSummary) {
    ScratchDirectory scratch;
    const std::filesystem::path folder = scratch.path() / "quorvel";
    app::RecordKeeper keeper(app::Jumper::Player, true, true, stderr);
    keeper.open(folder);
    script->setTime(1.0);
    // Two jumps sped up with K to the top fall speed, which ends them; the
    // first waits a while before, so the second, shorter one ranks first and is
    // the best jump kept (a tie at 0 is not praised as a new best).
    int round = 1;
    long endedAt = 0;
    auto play = [&](long pass) {
        // Uneven frame times, whose sums round differently from any start.
        script->advanceTime(0.031 + 0.0071113 * (pass % 7));
        if (round == 1 && pass == 2) script->tap(app::kKeyEnter);
        if (round == 1 && pass == 60) script->press(app::kKeyK);
        if (game.gameOver && !endedAt) {
            script->release(app::kKeyK);
            endedAt = pass;
            if (round == 2) return false;  // its end frame is in
        }
        if (round == 1 && endedAt && pass == endedAt + 30) script->tap(app::kKeyEnter);  // play again
        if (round == 1 && endedAt && game.homeScreen) round = 2, endedAt = pass;
        if (round == 2 && pass == endedAt + 3) script->tap(app::kKeyEnter);
        if (round == 2 && pass == endedAt + 5) endedAt = 0, script->press(app::kKeyK);
        return true;
    };
    {
        platform::LiveInput keyboard(*log);
        KeeperInPlay inPlay(&keeper);
        runFrames(keyboard, &keeper, 2000, play);
    }
    ASSERT_EQ(round, 2);
    ASSERT_EQ(keeper.results().size(), 2u);
    ASSERT_TRUE(keeper.standing());
    ASSERT_EQ(keeper.standing()->rank, 1) << "fall times " << keeper.results()[0].fallSeconds << ", "
                                            << keeper.results()[1].fallSeconds;
    const std::string best = readFile(folder / "best.rec");
    const size_t at = best.find("# summary: ");
    ASSERT_NE(at, std::string::npos) << best.substr(0, 300);
    const std::string expected = best.substr(at + 2, best.find('\n', at) - at - 2);

    std::string message;
    const auto recording = app::loadRecording((folder / "best.rec").string(), message);
    ASSERT_TRUE(recording) << message;
    freshWorld();
    app::ReplayInput replay(*recording, nullptr, true);
    const long frames = runFrames(replay, nullptr, 2000);
    EXPECT_TRUE(game.gameOver);
    EXPECT_EQ(app::summaryLine(app::summarize(game, frames)), expected);
}

}  // namespace
}  // namespace quorvel::testing
