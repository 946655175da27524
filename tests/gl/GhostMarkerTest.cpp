// The ghost's marker on the real world: a teardrop in the ghost's colour
// on a dark rim, over everything the scene drew (the astronaut included),
// pointing the way the picture says, in one draw; and the gap line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "RenderFixtures.h"
#include "WorldFixture.h"
#include "app/draw/GhostHud.h"
#include "app/draw/Passes.h"
#include "app/draw/TextOverlay.h"
#include "app/frame/FrameUpdate.h"
#include "glcount/GlCallCounter.h"
#include "physics/ActorRules.h"
#include "scene/Camera.h"

namespace quorvel::testing {
namespace {

bool ghostBlue(const std::array<int, 4>& p) {
    const auto near = [](int value, float wanted) { return std::abs(value - wanted * 255) < 30; };
    return near(p[0], app::kGhostColour.r) && near(p[1], app::kGhostColour.g) && near(p[2], app::kGhostColour.b);
}

class GhostMarkerTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        game.homeScreen = false;
        app::updateFrame(0, input.controls);
    }

    // The window pixel of the astronaut's origin.
    std::array<double, 2> astronautOnScreen() const {
        const Vec4 clip = game.camera->projectionMatrix * (game.camera->viewMatrix * Vec4(0, 0, 0, 1));
        return {(clip.x / clip.w * 0.5 + 0.5) * kWidth, (clip.y / clip.w * 0.5 + 0.5) * kHeight};
    }
};

TEST_F(GhostMarkerTest, TheMarkerLiesOverTheSceneInTheGhostsColourPointingItsWayInOneDraw) {
    OffscreenTarget target(kWidth, kHeight);
    const auto [x, y] = astronautOnScreen();
    const double length = app::kGhostMarkerPixels * game.hudScale;
    struct Case {
        double dx, dy;
    };
    const double d = std::sqrt(0.5);
    const Case cases[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {d, -d}, {-d, d}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pointing " << c.dx << ", " << c.dy);
        picture = app::FramePicture();
        picture.ghostMarker = app::GhostMarker{x, y, c.dx, c.dy};
        app::clearFrame();
        app::renderPass(picture);
        glcount::Counting counter;
        app::drawGhostHud(game, picture);
        EXPECT_EQ(counter.counts().drawCalls, 1);
        app::drawQueuedText();
        // Beside the axis, over its round back, the teardrop is wide; as far
        // forward, towards the tip, it is not.
        const auto at = [&](double along, double across) {
            return target.pixel(static_cast<int>(std::lround(x + length * (along * c.dx - across * c.dy))),
                                static_cast<int>(std::lround(y + length * (along * c.dy + across * c.dx))));
        };
        EXPECT_TRUE(ghostBlue(at(0, 0))) << "over the astronaut";
        for (double side : {-0.22, 0.22}) {
            EXPECT_TRUE(ghostBlue(at(-0.18, side)));
            EXPECT_FALSE(ghostBlue(at(0.3, side)));
        }
        const std::array<int, 4> rim = at(0.56, 0);
        EXPECT_LT(rim[0] + rim[1] + rim[2], 200) << "the dark rim beyond the tip";
    }
}

}  // namespace
}  // namespace quorvel::testing
