// The fountain the GPU draws is the fountain the rules hold, drawn as spray.
// After a jump whose particles have lived, died and been born again, every
// pixel the one draw covers belongs to a sprite centred on a live particle's
// position in the stream its key picks, at that particle's depth, and the
// particles near the fountain's axis in the first half of their lives are
// all there; the records of particles gone are not drawn. The look itself, on a few particles placed by hand: a sprite
// fades towards the edges of the box and with age, and is gone before
// either; a particle's old record is not drawn beside its new one; it
// covers a few pixels, as many more as the window is larger; with
// transparency off it is a solid spot.
#include <cmath>
#include <map>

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

using effects::kEmissionPoint;

// A particle's place in the window: pixels from the lower left, and depth.
struct OnScreen {
    float x, y, depth;
};

struct Drawn {
    std::vector<unsigned char> colours;  // RGBA, bottom row first
    std::vector<float> depths;
    int brightness(size_t pixel) const { return colours[4 * pixel] + colours[4 * pixel + 1] + colours[4 * pixel + 2]; }
};

class FountainDrawTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        script->moveMouse(kWidth / 2, kHeight / 2);
        input.tap(app::kKeyEnter);
        for (int frame = 0; frame < 5; ++frame) runFrame(0.05);  // falling, the particle matrix latched
    }

    // The batch's draw with uniforms and state as the render pass gives
    // them, the light white so every particle shows at full colour, on
    // black.
    void draw(effects::ParticleBatch& batch, const effects::ParticleStreams& streams, uint32_t updates, bool blended,
              int windowHeight = kHeight) {
        const render::ShaderProgram& program = *app::preparedScenePrograms().particles;
        glUseProgram(program.program);
        render::glState().clearWindow({0, 0, 0, 0});
        render::glState().apply(render::spriteState(blended, false));
        shareView(game.camera->viewMatrix, game.camera->projectionMatrix);
        render::uploadMatrix(program, "modelMatrix", game.particleModelMatrix);
        for (const char* colour : {"mDiffuse", "mAmbient"}) render::uploadColor(program, colour, 1, 1, 1, 1);
        render::uploadInt(program, "colorTexture", render::kParticleUnit);
        batch.draw(streams, updates, program, {windowHeight, blended});
    }
    Drawn read(const OffscreenTarget& target) const {
        Drawn drawn{target.read(), std::vector<float>(static_cast<size_t>(kWidth) * kHeight)};
        glReadPixels(0, 0, kWidth, kHeight, GL_DEPTH_COMPONENT, GL_FLOAT, drawn.depths.data());
        return drawn;
    }
    // Where the vertex stage puts a point of particle space, in its order
    // of operations.
    OnScreen project(const Vec3& p) const {
        const Mat4 viewProjection = game.camera->projectionMatrix * game.camera->viewMatrix;
        const Vec4 clip = viewProjection * (game.particleModelMatrix * Vec4(p.x, p.y, p.z, 1));
        return {(clip.x / clip.w + 1) * 0.5f * kWidth, (clip.y / clip.w + 1) * 0.5f * kHeight,
                (clip.z / clip.w + 1) * 0.5f};
    }
    static size_t pixelAt(float x, float y) {
        return static_cast<size_t>(std::floor(y)) * kWidth + static_cast<size_t>(std::floor(x));
    }
    // Inside the window and between the near and far planes.
    static bool inView(const OnScreen& s) {
        return s.x >= 1 && s.y >= 1 && s.x < kWidth - 1 && s.y < kHeight - 1 && s.depth >= 0 && s.depth <= 1;
    }
};

TEST_F(FountainDrawTest, TheSpritesStandOnTheRulesParticlesOverWholeLifetimes) {
    OffscreenTarget target(kWidth, kHeight);
    effects::ParticleBatch batch;
    // Long enough for the first particles to die and their lines to leave
    // their powers of two; drawn now and then, as a game would between.
    for (int update = 0; update < 1000; ++update) {
        effects::updateParticles(game.particleStreams, 25);
        ++game.particleUpdates;
        if (update % 100 == 0) draw(batch, game.particleStreams, game.particleUpdates, false);
    }
    // Opaque: every sprite's fragments carry its centre's depth.
    draw(batch, game.particleStreams, game.particleUpdates, false);
    const Drawn gpu = read(target);

    // Each live particle where its key's stream holds it, by 8-pixel cells.
    const effects::ParticleStreams& streams = game.particleStreams;
    std::map<std::pair<int, int>, std::vector<OnScreen>> cells;
    for (size_t i = 0; i < streams[0].size(); ++i) {
        const OnScreen s = project(streams[effects::particleKey(streams[0][i].velocity) & 3][i].position);
        cells[{static_cast<int>(s.x) / 8, static_cast<int>(s.y) / 8}].push_back(s);
    }
    constexpr float kFarthest = 6;  // pixels from a sprite's centre, more than any sprite here spans
    size_t covered = 0, strays = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const size_t pixel = static_cast<size_t>(y) * kWidth + x;
            if (gpu.brightness(pixel) == 0) continue;
            ++covered;
            bool found = false;
            for (int cy = y / 8 - 1; cy <= y / 8 + 1 && !found; ++cy)
                for (int cx = x / 8 - 1; cx <= x / 8 + 1 && !found; ++cx) {
                    const auto cell = cells.find({cx, cy});
                    if (cell == cells.end()) continue;
                    for (const OnScreen& s : cell->second)
                        found = found || (std::hypot(s.x - x - 0.5f, s.y - y - 0.5f) <= kFarthest &&
                                          std::fabs(s.depth - gpu.depths[pixel]) <= 1e-6f);
                }
            strays += found ? 0 : 1;
        }
    EXPECT_GT(covered, 300u) << "the fountain is in view";
    EXPECT_LE(strays, covered / 500) << "of " << covered << " covered pixels";

    // Near the axis, young, with the lowest share: always drawn, at full
    // strength, on the pixel of its centre (or behind a nearer sprite).
    const float reach = batch.records().reach();
    size_t certain = 0, missing = 0;
    for (size_t i = 0; i < streams[0].size(); ++i) {
        const uint32_t key = effects::particleKey(streams[0][i].velocity);
        const Vec3& p = streams[key & 3][i].position;
        if (key >> 2 != 0 || streams[0][i].age > effects::kAgeLimit / 2 ||
            std::fabs(p.x - kEmissionPoint.x) > reach / 10 || std::fabs(p.z - kEmissionPoint.z) > reach / 10)
            continue;
        const OnScreen s = project(p);
        if (!inView(s)) continue;
        ++certain;
        const size_t pixel = pixelAt(s.x, s.y);
        missing += gpu.brightness(pixel) > 0 && gpu.depths[pixel] <= s.depth + 1e-6f ? 0 : 1;
    }
    EXPECT_GE(certain, 10u);
    EXPECT_EQ(missing, 0u) << "of " << certain;

    // Streams emptied (a new round): their records are still in the ring,
    // dead, and nothing is drawn.
    draw(batch, effects::ParticleStreams(), game.particleUpdates, false);
    const Drawn none = read(target);
    size_t lit = 0;
    for (size_t pixel = 0; pixel < none.depths.size(); ++pixel) lit += none.brightness(pixel) > 0 ? 1 : 0;
    EXPECT_EQ(lit, 0u);
}

// A few particles set by hand, at rest in every stream alike: the box is
// `kReach` wide each way in x (the oldest particle, the first, at its edge
// in x, sets it).
class FountainLookTest : public FountainDrawTest {
protected:
    static constexpr float kReach = 40;

    struct Placed {
        float acrossX, acrossZ;  // from the emission point, in shares of the reach
        int age;
    };
    // The particles, each with a velocity whose key gives the lowest share
    // (so that it is shown however far the fountain reaches).
    effects::ParticleStreams streamsOf(const std::vector<Placed>& placed) const {
        effects::ParticleStreams streams;
        float seed = 0.05f;
        for (const Placed& p : placed) {
            effects::Particle particle;
            do {
                seed += 1e-4f;
                particle.velocity = Vec3(seed, 0.1f, 0.2f);
            } while (effects::particleKey(particle.velocity) >> 2 != 0);
            particle.position = Vec3(kEmissionPoint.x + p.acrossX * kReach, kEmissionPoint.y,
                                     kEmissionPoint.z + p.acrossZ * kReach);
            particle.age = p.age;
            for (effects::ParticleStream& stream : streams) stream.push_back(particle);
        }
        return streams;
    }
    // Colour added around a particle's centre, 11 x 11 pixels.
    int lightAround(const Drawn& drawn, const Placed& p) const {
        const OnScreen s = project(Vec3(kEmissionPoint.x + p.acrossX * kReach, kEmissionPoint.y,
                                        kEmissionPoint.z + p.acrossZ * kReach));
        EXPECT_TRUE(inView(s));
        int sum = 0;
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx) sum += drawn.brightness(pixelAt(s.x + dx, s.y + dy));
        return sum;
    }
    // Samples one particle at the centre passes, in a window of the given height.
    GLuint samplesOfOne(int windowHeight) {
        effects::ParticleBatch batch;
        GLuint query = 0, samples = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_SAMPLES_PASSED, query);
        draw(batch, streamsOf({{1, 0, 0}, {0, 0, 0}}), 0, true, windowHeight);
        glEndQuery(GL_SAMPLES_PASSED);
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
        glDeleteQueries(1, &query);
        return samples;
    }
};

TEST_F(FountainLookTest, ASpriteFadesTowardsTheBoxsEdgesAndWithAgeAndIsGoneBeforeEither) {
    OffscreenTarget target(kWidth, kHeight);
    const int limit = effects::kAgeLimit;
    const Placed young{0, 0.05f, 0}, old{0, -0.05f, limit * 8 / 10}, expiring{0, 0.2f, limit * 96 / 100},
        outer{0.5f, 0, 0}, nearEdge{-0.8f, 0, 0}, edge{1, 0, 0};
    effects::ParticleBatch batch;
    draw(batch, streamsOf({edge, young, old, expiring, outer, nearEdge}), 0, true);
    const Drawn drawn = read(target);
    ASSERT_FLOAT_EQ(batch.records().reach(), kReach);

    const int atCentre = lightAround(drawn, young);
    EXPECT_GT(atCentre, 0);
    EXPECT_LT(lightAround(drawn, old), atCentre * 3 / 4) << "fades with age";
    EXPECT_EQ(lightAround(drawn, expiring), 0) << "gone before it expires";
    EXPECT_LT(lightAround(drawn, outer), atCentre * 3 / 4) << "fades across the fountain";
    EXPECT_GT(lightAround(drawn, outer), 0);
    EXPECT_EQ(lightAround(drawn, nearEdge), 0) << "gone near the edge";
    EXPECT_EQ(lightAround(drawn, edge), 0);
    // Soft: brightest at the centre, fainter around it.
    const OnScreen s = project(Vec3(kEmissionPoint.x, kEmissionPoint.y, kEmissionPoint.z + young.acrossZ * kReach));
    const int middle = drawn.brightness(pixelAt(s.x, s.y));
    EXPECT_LT(middle, 3 * 255);
    EXPECT_GT(middle, drawn.brightness(pixelAt(s.x + 2, s.y)));
}

// A particle set somewhere else gets a new record; its old one, still
// inside the drawn stretch of the ring (a live record before it), is dead
// and is not drawn.
TEST_F(FountainLookTest, AParticlesOldRecordIsNotDrawnOnceItHasANewOne) {
    OffscreenTarget target(kWidth, kHeight);
    const Placed before{0.1f, 0.1f, 0}, after{-0.1f, -0.1f, 0};
    effects::ParticleStreams streams = streamsOf({{1, 0, 0}, {0, 0, 0}, before});
    effects::ParticleBatch batch;
    draw(batch, streams, 0, true);
    EXPECT_GT(lightAround(read(target), before), 0);
    const effects::ParticleStreams moved = streamsOf({{1, 0, 0}, {0, 0, 0}, after});
    for (int s = 0; s < 4; ++s) streams[s][2].position = moved[s][2].position;
    draw(batch, streams, 0, true);
    const Drawn drawn = read(target);
    EXPECT_GT(lightAround(drawn, after), 0);
    EXPECT_EQ(lightAround(drawn, before), 0);
}

TEST_F(FountainLookTest, ASpriteCoversAFewPixelsAndAsManyMoreAsTheWindowIsLarger) {
    const GLuint here = samplesOfOne(kHeight), twice = samplesOfOne(2 * kHeight);
    EXPECT_GE(here, 4u);
    EXPECT_LE(here, 25u) << "a 5 x 5 square at most at " << kWidth << "x" << kHeight;
    EXPECT_GE(twice, here * 5 / 2);
    EXPECT_LE(twice, here * 6);
}

TEST_F(FountainLookTest, WithTransparencyOffASpriteIsASolidSpotThatWritesDepth) {
    OffscreenTarget target(kWidth, kHeight);
    const Placed young{0, 0, 0};
    effects::ParticleBatch batch;
    draw(batch, streamsOf({{1, 0, 0}, young}), 0, false);
    const Drawn drawn = read(target);
    const OnScreen s = project(kEmissionPoint);
    size_t lit = 0;
    for (size_t pixel = 0; pixel < drawn.depths.size(); ++pixel) {
        if (drawn.brightness(pixel) == 0) continue;
        ++lit;
        EXPECT_EQ(drawn.brightness(pixel), 3 * 255) << "no pixel half covered";
        EXPECT_NEAR(drawn.depths[pixel], s.depth, 1e-6f);
    }
    EXPECT_GE(lit, 1u);
    EXPECT_LE(lit, 16u);
    EXPECT_GT(drawn.brightness(pixelAt(s.x, s.y)), 0) << "the centre's pixel is drawn";
}

}  // namespace
}  // namespace quorvel::testing
