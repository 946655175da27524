// Leaving out the particle triangles that cover no pixel centre, and sending
// the tiny ones as the pixels they cover, changes no pixel: the fountain of
// a real falling frame, drawn with every triangle, drawn without the
// left-out ones, and drawn with the settled ones as pixels, gives the same
// colours and the same depths, while a good part of the triangles is left
// out or made pixels. In wireframe every triangle is drawn as a triangle.
#include <cmath>

#include "RenderFixtures.h"
#include "WorldFixture.h"
#include "app/frame/KeyMap.h"
#include "app/world/ScenePrograms.h"
#include "effects/ParticleBatch.h"
#include "scene/Camera.h"

namespace quorvel::testing {
namespace {

enum class Send { EveryTriangle, CoveringTriangles, SettledAsPixels };

struct Drawn {
    std::vector<unsigned char> colours;
    std::vector<float> depths;
    size_t dropped = 0, asPixels = 0;
};

class ParticleCoverageTest : public GameWorldTest {
protected:
    // The fountain alone on black, as the last render pass left its programs' uniforms.
    Drawn drawFountain(OffscreenTarget& target, Send send) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const app::ScenePrograms& programs = app::prepareScenePrograms();
        glUseProgram(programs.particles->program);
        const effects::ParticleView view{game.particleModelMatrix, game.camera->viewMatrix,
                                         game.camera->projectionMatrix};
        effects::ParticleBatch batch;
        batch.draw(game.particleStreams, *programs.particles, send == Send::EveryTriangle ? nullptr : &view,
                   send == Send::SettledAsPixels ? programs.particlePixels : nullptr);
        Drawn drawn;
        drawn.colours = target.read();
        drawn.depths.resize(static_cast<size_t>(kWidth) * kHeight);
        glReadPixels(0, 0, kWidth, kHeight, GL_DEPTH_COMPONENT, GL_FLOAT, drawn.depths.data());
        drawn.dropped = batch.droppedTriangles();
        drawn.asPixels = batch.trianglesAsPixels();
        return drawn;
    }
};

TEST_F(ParticleCoverageTest, TheFountainIsTheSamePictureWithTrianglesLeftOutOrSentAsPixels) {
    OffscreenTarget target(kWidth, kHeight);
    script->moveMouse(kWidth / 2, kHeight / 2);
    script->tap(app::kKeyEnter);
    for (int frame = 0; frame < 30; ++frame) runFrame(0.05);
    const Drawn every = drawFountain(target, Send::EveryTriangle);
    EXPECT_EQ(every.dropped + every.asPixels, 0u);
    size_t lit = 0;
    for (size_t i = 0; i < every.colours.size(); i += 4)
        lit += every.colours[i] + every.colours[i + 1] + every.colours[i + 2] > 0 ? 1 : 0;
    EXPECT_GT(lit, 1000u) << "the fountain is in view";

    const size_t triangles = game.particleStreams.size() * game.particleStreams[0].size();
    for (Send send : {Send::CoveringTriangles, Send::SettledAsPixels}) {
        SCOPED_TRACE(send == Send::CoveringTriangles ? "covering triangles" : "settled ones as pixels");
        const Drawn drawn = drawFountain(target, send);
        EXPECT_GT(drawn.dropped, triangles / 5) << "of " << triangles;
        if (send == Send::SettledAsPixels) {
            EXPECT_GT(drawn.asPixels, triangles / 10) << "of " << triangles;
        }
        size_t differing = 0, deeper = 0;
        for (size_t i = 0; i < every.colours.size(); i += 4)
            differing += std::equal(&every.colours[i], &every.colours[i] + 3, &drawn.colours[i]) ? 0 : 1;
        for (size_t i = 0; i < every.depths.size(); ++i)
            deeper += std::fabs(every.depths[i] - drawn.depths[i]) > 1e-6f ? 1 : 0;
        EXPECT_EQ(differing, 0u) << "pixels of another colour";
        EXPECT_EQ(deeper, 0u) << "pixels at another depth";
    }

    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    const Drawn wireframe = drawFountain(target, Send::SettledAsPixels);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    EXPECT_EQ(wireframe.dropped + wireframe.asPixels, 0u) << "wireframe";
}

}  // namespace
}  // namespace quorvel::testing
