// Leaving out the particle triangles that cover no pixel centre changes no
// pixel: the fountain of a real falling frame, drawn with every triangle and
// drawn without the left-out ones, gives the same bytes, while a good part of
// the triangles is left out. In wireframe every triangle is drawn.
#include "RenderFixtures.h"
#include "WorldFixture.h"
#include "app/KeyMap.h"
#include "app/ScenePrograms.h"
#include "effects/ParticleBatch.h"
#include "scene/Camera.h"

namespace quorvel::testing {
namespace {

class ParticleCoverageTest : public GameWorldTest {
protected:
    // The fountain alone on black, with or without its view.
    std::vector<unsigned char> drawFountain(OffscreenTarget& target, bool withView, size_t& dropped) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const render::ShaderProgram& program = *app::prepareScenePrograms().particles;
        glUseProgram(program.program);  // its uniforms are the last render pass's
        const effects::ParticleView view{game.particleModelMatrix, game.camera->viewMatrix,
                                         game.camera->projectionMatrix};
        effects::ParticleBatch batch;
        batch.draw(game.particleStreams, program, withView ? &view : nullptr);
        dropped = batch.droppedTriangles();
        return target.read();
    }
};

TEST_F(ParticleCoverageTest, TheFountainIsTheSamePictureWithATriangleInFiveLeftOut) {
    OffscreenTarget target(kWidth, kHeight);
    script->moveMouse(kWidth / 2, kHeight / 2);
    script->tap(app::kKeyEnter);
    for (int frame = 0; frame < 30; ++frame) runFrame(0.05);
    size_t droppedWithout = 0, dropped = 0;
    const std::vector<unsigned char> every = drawFountain(target, false, droppedWithout);
    const std::vector<unsigned char> kept = drawFountain(target, true, dropped);

    const size_t triangles = game.particleStreams.size() * game.particleStreams[0].size();
    EXPECT_EQ(droppedWithout, 0u);
    EXPECT_GT(dropped, triangles / 5) << "of " << triangles;
    size_t lit = 0, differing = 0;
    for (size_t i = 0; i < every.size(); i += 4) {
        lit += every[i] + every[i + 1] + every[i + 2] > 0 ? 1 : 0;
        differing += std::equal(&every[i], &every[i] + 3, &kept[i]) ? 0 : 1;
    }
    EXPECT_GT(lit, 1000u) << "the fountain is in view";
    EXPECT_EQ(differing, 0u) << "pixels that differ";

    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    drawFountain(target, true, dropped);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    EXPECT_EQ(dropped, 0u) << "wireframe";
}

}  // namespace
}  // namespace quorvel::testing
