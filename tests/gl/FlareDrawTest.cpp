// The lens flare in one draw gives the very picture of its elements drawn
// one by one as whole quads with their own sprites: at sizes on screen from
// filling the window to a few pixels (so every mip level an outline allows
// for), under every filter the player can choose with F4 and F5, and opaque.
// The outline's triangles interpolate the texture coordinates from other
// corners than the quad's two, which moves a bilinear mix by a rounding:
// a few pixels may differ by 2 of 255 at most. Nearest sampling and whole
// quads come out the same to the bit. And where it is added, the one draw
// passes no sample that adds nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "RenderFixtures.h"
#include "WorldFixture.h"
#include "app/draw/Passes.h"
#include "app/frame/FrameUpdate.h"
#include "effects/FlareBatch.h"
#include "effects/ParticleBatch.h"
#include "scene/Astronaut.h"
#include "render/GlState.h"

namespace quorvel::testing {
namespace {

class FlareDrawTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        game.homeScreen = false;
        app::updateFrame(0, input.controls);  // the camera's matrices, the flare placed before it
        std::swap(sky_, game.skyboxList);
        std::swap(world_, game.worldObjectList);
        std::swap(particles_, game.particleStreams);
        std::swap(astronaut_, game.astronaut);
        for (scene::SceneObject* element : game.flareList) placed_.push_back(element->modelMatrix);
    }
    void TearDown() override {
        std::swap(sky_, game.skyboxList);
        std::swap(world_, game.worldObjectList);
        std::swap(particles_, game.particleStreams);
        std::swap(astronaut_, game.astronaut);
        GameWorldTest::TearDown();
    }

    // The flare alone on black, every element `size` times its own size.
    std::vector<unsigned char> flare(const OffscreenTarget& target, float size, bool together) {
        for (size_t i = 0; i < game.flareList.size(); ++i)
            game.flareList[i]->modelMatrix = scale(placed_[i], Vec3(size, size, size));
        effects::FlareBatch* batch = game.flareBatch;
        if (!together) game.flareBatch = nullptr;  // each element its own draw
        render::glState().clearWindow({0, 0, 0, 1});
        renderFrame();
        game.flareBatch = batch;
        return target.read();
    }

    // Element i alone on black, `size` times its own size, in one draw; the
    // samples that passed, and the window's pixels it lit.
    struct Alone {
        GLuint samples = 0;
        size_t litPixels = 0;
    };
    Alone alone(const OffscreenTarget& target, size_t i, float size) {
        std::vector<scene::SceneObject*> all = game.flareList;
        game.flareList = {all[i]};
        all[i]->modelMatrix = scale(placed_[i], Vec3(size, size, size));
        render::glState().clearWindow({0, 0, 0, 1});
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_SAMPLES_PASSED, query);
        renderFrame();
        glEndQuery(GL_SAMPLES_PASSED);
        Alone drawn;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &drawn.samples);
        glDeleteQueries(1, &query);
        game.flareList = all;
        const std::vector<unsigned char> colours = target.read();
        for (size_t p = 0; p < colours.size(); p += 4)
            drawn.litPixels += colours[p] + colours[p + 1] + colours[p + 2] > 0 ? 1 : 0;
        return drawn;
    }
    size_t elements() const { return placed_.size(); }

private:
    std::vector<scene::SceneObject*> sky_, world_;
    effects::ParticleStreams particles_;
    scene::Astronaut* astronaut_ = nullptr;
    std::vector<Mat4> placed_;
};

TEST_F(FlareDrawTest, OneDrawGivesThePictureOfTheWholeQuadsAtEverySizeAndFilter) {
    OffscreenTarget target(kWidth, kHeight);
    ASSERT_TRUE(game.flareBatch && game.flareBatch->usable());
    const render::SamplingMode samplings[] = {render::SamplingMode::NearestNeighbor, render::SamplingMode::Bilinear};
    const render::MipMapMode mipMaps[] = {render::MipMapMode::Off, render::MipMapMode::NearestNeighbor,
                                          render::MipMapMode::Linear};
    for (const bool transparency : {true, false})
        for (const render::SamplingMode sampling : samplings)
            for (const render::MipMapMode mipMap : mipMaps)
                for (const float size : {3.0f, 1.0f, 0.3f, 0.1f, 0.03f}) {
                    game.options.transparency = transparency;
                    game.options.samplingMode = sampling;
                    game.options.mipMapMode = mipMap;
                    const std::vector<unsigned char> together = flare(target, size, true);
                    const std::vector<unsigned char> apart = flare(target, size, false);
                    size_t lit = 0, differing = 0, fromBlack = 0;
                    int most = 0;
                    for (size_t i = 0; i < together.size(); ++i) {
                        lit += apart[i] != 0 && i % 4 != 3;
                        differing += together[i] != apart[i];
                        fromBlack += together[i] == 0 && apart[i] != 0 && i % 4 != 3;
                        most = std::max(most, std::abs(together[i] - apart[i]));
                    }
                    const auto where = [&] {
                        return "size " + std::to_string(size) + ", sampling " +
                               std::to_string(static_cast<int>(sampling)) + ", mip-maps " +
                               std::to_string(static_cast<int>(mipMap)) + ", transparency " +
                               std::to_string(transparency);
                    };
                    EXPECT_GT(lit, 0u) << where();
                    EXPECT_EQ(fromBlack, 0u) << where();  // nothing left out
                    EXPECT_LE(most, 2) << where();        // nothing drawn twice
                    EXPECT_LE(differing, lit / 1000) << where();
                }
}

// Added to black, a sample that passes lights its pixel, and an element's
// cells never cover a pixel twice: so one element alone passes exactly the
// samples of the pixels it lights. A fragment that would add nothing (the
// black around a sprite's rays within its lit cells) passes none.
TEST_F(FlareDrawTest, AnElementPassesOnlyTheSamplesThatLightAPixel) {
    OffscreenTarget target(kWidth, kHeight);
    ASSERT_TRUE(game.flareBatch && game.flareBatch->usable());
    game.options.transparency = true;
    for (const render::MipMapMode mipMap : {render::MipMapMode::Off, render::MipMapMode::Linear})
        for (const float size : {1.0f, 0.3f})
            for (size_t i = 0; i < elements(); ++i) {
                game.options.samplingMode = render::SamplingMode::Bilinear;
                game.options.mipMapMode = mipMap;
                const Alone drawn = alone(target, i, size);
                EXPECT_EQ(drawn.samples, drawn.litPixels)
                    << "element " << i << ", size " << size << ", mip-maps " << static_cast<int>(mipMap);
            }
}

}  // namespace
}  // namespace quorvel::testing
