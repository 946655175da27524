// The fountain the GPU moves is the fountain the rules hold: after a jump
// whose particles have lived, died and been born again, the one instanced
// draw of the records covers the same pixels, at the same depths, as every
// particle's triangle sent from the rules' own positions in immediate mode
// (the matte program, position at attribute 0).
#include <cmath>

#include "RenderFixtures.h"
#include "WorldFixture.h"
#include "app/input/KeyMap.h"
#include "app/draw/ScenePrograms.h"
#include "effects/ParticleBatch.h"
#include "render/GlState.h"
#include "render/TextureSlots.h"
#include "render/Uniforms.h"
#include "scene/Camera.h"

namespace quorvel::testing {
namespace {

struct Drawn {
    std::vector<bool> covered;
    std::vector<float> depths;
};

class FountainDrawTest : public GameWorldTest {
protected:
    Drawn read(const OffscreenTarget& target) {
        Drawn drawn;
        const std::vector<unsigned char> colours = target.read();
        for (size_t i = 0; i < colours.size(); i += 4)
            drawn.covered.push_back(colours[i] + colours[i + 1] + colours[i + 2] > 0);
        drawn.depths.resize(static_cast<size_t>(kWidth) * kHeight);
        glReadPixels(0, 0, kWidth, kHeight, GL_DEPTH_COMPONENT, GL_FLOAT, drawn.depths.data());
        return drawn;
    }
    void clear() {
        render::glState().clearWindow({0, 0, 0, 0});
    }
    // Uniforms and state as the render pass gives them, the light white so
    // every particle shows.
    void setUp(const render::ShaderProgram& program) {
        glUseProgram(program.program);
        render::glState().apply(render::opaqueState(false));
        shareView(game.camera->viewMatrix, game.camera->projectionMatrix);
        render::uploadMatrix(program, "modelMatrix", game.particleModelMatrix);
        for (const char* colour : {"mDiffuse", "mAmbient"}) render::uploadColor(program, colour, 1, 1, 1, 1);
        render::uploadInt(program, "colorTexture", render::kParticleUnit);
    }
};

TEST_F(FountainDrawTest, TheRecordsDrawTheRulesPositionsOverWholeLifetimes) {
    OffscreenTarget target(kWidth, kHeight);
    script->moveMouse(kWidth / 2, kHeight / 2);
    input.tap(app::kKeyEnter);
    for (int frame = 0; frame < 5; ++frame) runFrame(0.05);
    const app::ScenePrograms& programs = app::preparedScenePrograms();
    effects::ParticleBatch batch;
    // Long enough for the first particles to die and their lines to leave
    // their powers of two; drawn now and then, as a game would between.
    for (int update = 0; update < 1000; ++update) {
        effects::updateParticles(game.particleStreams, 25);
        ++game.particleUpdates;
        if (update % 100 == 0) {
            setUp(*programs.particles);
            batch.draw(game.particleStreams, game.particleUpdates, *programs.particles);
        }
    }

    clear();
    setUp(*programs.particles);
    batch.draw(game.particleStreams, game.particleUpdates, *programs.particles);
    const Drawn gpu = read(target);

    clear();
    setUp(*programs.matte);
    glVertexAttrib2f(2, 0, 0);  // "uv"
    glBegin(GL_TRIANGLES);
    for (const effects::ParticleStream& stream : game.particleStreams)
        for (const effects::Particle& p : stream) {
            const float x = p.position.x, y = p.position.y, z = p.position.z;
            glVertex3f(x, y, z);
            glVertex3f(x + 0.1f, y, z + 0.1f);
            glVertex3f(x + 0.1f, y, z);
        }
    glEnd();
    const Drawn rules = read(target);

    size_t covered = 0, differing = 0, deeper = 0;
    for (size_t i = 0; i < rules.covered.size(); ++i) {
        covered += rules.covered[i] ? 1 : 0;
        differing += rules.covered[i] != gpu.covered[i] ? 1 : 0;
        deeper += std::fabs(rules.depths[i] - gpu.depths[i]) > 1e-6f ? 1 : 0;
    }
    EXPECT_GT(covered, 1000u) << "the fountain is in view";
    // Lines within 1e-4 of the positions: a pixel centre right on an edge may tip.
    EXPECT_LE(differing, covered / 500) << "of " << covered << " covered pixels";
    EXPECT_LE(deeper, covered / 500);
}

}  // namespace
}  // namespace quorvel::testing
