// F8's view-frustum culling on the real world: frames over the jump, seen
// from several camera angles, drawn once with culling off and once with it
// on. Culling may only skip what cannot be seen, so the two pictures must be
// identical to the pixel; and it must skip something whenever an obstacle
// lies wholly behind the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RenderFixtures.h"
#include "WorldFixture.h"
#include "app/input/KeyMap.h"
#include "app/draw/Passes.h"
#include "scene/Astronaut.h"
#include "scene/Camera.h"

namespace quorvel::testing {
namespace {

constexpr double kFrameSeconds = 0.05;
constexpr float kRadiansPerPixel = 0.005f;  // the camera's mouse turn

struct Picture {
    std::vector<unsigned char> pixels;
    int drawn = 0;
};

class CullingTest : public GameWorldTest {
protected:
    void TearDown() override {
        GameWorldTest::TearDown();
        scene::Astronaut::lateralOffset = scene::Astronaut::verticalOffset = scene::Astronaut::diveDepth = 0;
    }

    // The scene alone, as the render pass draws it, both pictures in the
    // astronaut's pose of play time 0.
    Picture draw(const OffscreenTarget& target, bool culling) {
        game.options.frustumCulling = culling;
        scene::Astronaut::animationClock = animation::AnimationClock();
        scene::Astronaut::animationClockMs = 0;
        app::clearFrame();
        game.objectsRendered = 0;
        renderFrame();
        return {target.read(), game.objectsRendered};
    }

    // Turns the camera to the given angles (radians; ahead is pi, 0) through
    // the mouse, as the player would, without letting the world move on.
    void turnTo(float horizontal, float vertical) {
        const float dh = horizontal - game.camera->horizontalAngle();
        const float dv = vertical - game.camera->verticalAngle();
        input.moveMouse(kWidth / 2 - static_cast<int>(std::lround(dh / kRadiansPerPixel)),
                          kHeight / 2 - static_cast<int>(std::lround(dv / kRadiansPerPixel)));
        runFrame(0);
    }

    // Obstacles (and the Earth) whose whole world box lies behind the eye.
    int objectsBehindTheCamera() const {
        int behind = 0;
        for (scene::SceneObject* object : game.worldObjectList) {
            const auto box = object->cullingBox();
            if (!box) continue;
            bool allBehind = true;
            for (int c = 0; c < 8 && allBehind; ++c) {
                const Vec4 corner(box->corner.x + (c & 1 ? box->extentX : 0), box->corner.y + (c & 2 ? box->extentY : 0),
                                  box->corner.z + (c & 4 ? box->extentZ : 0), 1);
                allBehind = (game.camera->viewMatrix * corner).z > 0;  // the eye looks down -z
            }
            behind += allBehind ? 1 : 0;
        }
        return behind;
    }
};

TEST_F(CullingTest, CulledFramesEqualUnculledOnesAndSkipWhatIsBehindTheCamera) {
    OffscreenTarget target(kWidth, kHeight);
    runFrame(kFrameSeconds);
    input.tap(app::kKeyEnter);
    runFrame(kFrameSeconds);
    ASSERT_FALSE(game.homeScreen);

    const struct {
        const char* view;
        float horizontal, vertical;
    } views[] = {{"ahead", 3.1416f, 0},         {"ahead, a little up", 3.1416f, 0.16f},
                 {"a little right", 2.95f, 0},   {"left", 4.71f, 0},
                 {"behind", 0, 0},               {"right and up", 1.57f, 0.5f},
                 {"ahead and down", 3.1416f, -0.4f}};
    int framesWithObstaclesBehind = 0;
    for (int moment = 0; moment < 5; ++moment) {
        for (int frame = 0; frame < 30; ++frame) runFrame(kFrameSeconds);  // the obstacles fly on
        for (const auto& v : views) {
            turnTo(v.horizontal, v.vertical);
            const std::string where = std::string(v.view) + " at moment " + std::to_string(moment);
            const Picture all = draw(target, false);
            const Picture culled = draw(target, true);
            ASSERT_EQ(all.pixels.size(), culled.pixels.size());
            size_t differing = 0;
            for (size_t i = 0; i < all.pixels.size(); ++i) differing += all.pixels[i] != culled.pixels[i] ? 1 : 0;
            EXPECT_EQ(differing, 0u) << where << ": culling took something visible away";
            EXPECT_LE(culled.drawn, all.drawn) << where;
            if (objectsBehindTheCamera() > 0) {
                ++framesWithObstaclesBehind;
                EXPECT_LT(culled.drawn, all.drawn) << where << ": " << objectsBehindTheCamera() << " behind";
            }
        }
    }
    EXPECT_GT(framesWithObstaclesBehind, 5) << "the views must put obstacles behind the camera";
}

}  // namespace
}  // namespace quorvel::testing
