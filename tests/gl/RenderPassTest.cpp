// The render pass over the assembled world: what it draws and counts in each
// phase, what culling skips, the red tint that reaches both programs, the
// particle matrix it latches, and a picture that owes nothing to the GL
// state the frame found.
#include "RenderFixtures.h"
#include "WorldFixture.h"
#include "app/draw/Passes.h"
#include "app/frame/FrameUpdate.h"
#include "app/draw/ScenePrograms.h"
#include "scene/FlareElement.h"
#include "scene/Astronaut.h"
#include "glcount/GlCallCounter.h"
#include "render/DrawConstants.h"
#include "render/GlState.h"
#include "render/ShaderProgram.h"
#include "render/SharedUniforms.h"
#include "scene/Camera.h"
#include "scene/EarthLevel.h"

namespace quorvel::testing {
namespace {

// An object with a world box of the test's choosing that counts its draws.
class Probe final : public scene::SceneObject {
public:
    Probe() : SceneObject(Mat4()) {}
    void update(double, int, float) override {}
    void draw() override { ++draws; }
    btRigidBody* rigidBody() override { return nullptr; }
    render::BoundingBox& boundingBox() override { return box; }
    std::optional<render::BoundingBox> cullingBox() const override { return box; }

    render::BoundingBox box;
    int draws = 0;
};

class RenderPassTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        app::updateFrame(0, input.controls);  // the camera's matrices and frustum
    }
    int countedPass() {
        game.objectsRendered = 0;
        renderFrame();
        return game.objectsRendered;
    }
};

TEST_F(RenderPassTest, WithoutCullingEveryListIsDrawnTheFlareUnlessNearGroundTheAstronautUnlessHome) {
    const struct {
        bool homeScreen, nearGround;
        int drawn;  // 58 world objects, 6 faces, 7 flare elements, 1 astronaut
    } cases[] = {
        {true, false, 58 + 6 + 7},
        {false, false, 58 + 6 + 7 + 1},
        {false, true, 58 + 6 + 1},
        {true, true, 58 + 6},
    };
    ASSERT_FALSE(game.options.frustumCulling) << "culling starts off";
    for (const auto& c : cases) {
        game.homeScreen = c.homeScreen;
        game.nearGround = c.nearGround;
        EXPECT_EQ(countedPass(), c.drawn) << "home " << c.homeScreen << ", near ground " << c.nearGround;
    }
}

// The camera stands at (0, 0.2, 1.2) looking along -z with 25 degrees of
// view; the probes' boxes are placed around that.
TEST_F(RenderPassTest, WithCullingABoxOutsideOnePlaneIsNeitherDrawnNorCountedButACrossingOneIs) {
    const struct {
        const char* where;
        Vec3 corner, size;
        bool drawn;
    } cases[] = {
        {"behind the viewer", {-1, -1, 10}, {2, 2, 2}, false},
        {"far to the left", {-1000, -1, -10}, {1, 1, 1}, false},
        {"far above", {-1, 500, -10}, {2, 2, 2}, false},
        {"straight ahead", {-0.5f, -0.3f, -5}, {1, 1, 1}, true},
        {"across the near plane", {-0.5f, -0.3f, 0}, {1, 1, 5}, true},
        {"across the left plane", {-100, -0.5f, -10}, {100.5f, 1, 1}, true},
    };
    game.homeScreen = false;
    game.options.frustumCulling = true;
    const int withoutProbe = countedPass();
    auto* probe = new Probe();  // the world list owns it from here on
    game.worldObjectList.insert(game.worldObjectList.begin(), probe);
    for (const auto& c : cases) {
        probe->box.set(c.corner, c.size.x, c.size.y, c.size.z);
        probe->draws = 0;
        EXPECT_EQ(countedPass(), withoutProbe + (c.drawn ? 1 : 0)) << c.where;
        EXPECT_EQ(probe->draws, c.drawn ? 1 : 0) << c.where;
    }
}

TEST_F(RenderPassTest, SkyBoxFacesAreNeverCulledFlareElementsAre) {
    game.homeScreen = false;
    game.options.frustumCulling = true;
    auto* face = new Probe();     // owned by the sky box list from here on
    auto* element = new Probe();  // owned by the flare list from here on
    face->box.set(Vec3(-1, -1, 10), 2, 2, 2);  // behind the viewer
    element->box.set(Vec3(-1, -1, 10), 2, 2, 2);
    game.skyboxList.push_back(face);
    game.flareList.push_back(element);
    countedPass();
    EXPECT_EQ(face->draws, 1);
    EXPECT_EQ(element->draws, 0);
}

// The red tint multiplies only the red of diffuse and ambient, by fall speed
// / 50 from 50 on. It reaches the texture program (the last flare element is
// the last material uploaded there) and the astronaut's animation program.
TEST_F(RenderPassTest, TheRedTintReachesBothProgramsOnlyOnRed) {
    const struct {
        float fallSpeed, factor;
    } cases[] = {{1, 1}, {25, 1}, {50, 1}, {200, 4}, {300, 6}};
    game.homeScreen = false;
    for (scene::SceneObject* object : {static_cast<scene::SceneObject*>(game.hardGlow2),
                                       static_cast<scene::SceneObject*>(game.astronaut)}) {
        object->diffuse = Vec4(0.5f, 0.5f, 0.5f, 1);
        object->ambient = Vec4(0.25f, 0.125f, 0.0625f, 1);
        object->specular = Vec4(0.75f, 0.75f, 0.75f, 1);
    }
    for (const auto& c : cases) {
        game.fallSpeed = c.fallSpeed;
        renderFrame();
        for (GLuint program : {game.textureProgram->program, game.animationProgram->program}) {
            const bool texture = program == game.textureProgram->program;
            SCOPED_TRACE(::testing::Message() << "fall speed " << c.fallSpeed << (texture ? ", texture" : ", animation")
                                              << " program");
            EXPECT_EQ(uniform(program, "mDiffuse", 4), std::vector<float>({0.5f * c.factor, 0.5f, 0.5f, 1}));
            EXPECT_EQ(uniform(program, "mAmbient", 4), std::vector<float>({0.25f * c.factor, 0.125f, 0.0625f, 1}));
            EXPECT_EQ(uniform(program, "mSpecular", 4), std::vector<float>({0.75f, 0.75f, 0.75f, 1}));
        }
    }
}

// The particles inherit the material uploaded last before them, red tint
// included: the last flare element's, or the last sky box face's when the
// flare is skipped near the ground.
TEST_F(RenderPassTest, TheParticlesInheritTheLastMaterialWithTheTint) {
    const struct {
        bool nearGround;
        float fallSpeed, factor;
    } cases[] = {{false, 1, 1}, {false, 200, 4}, {true, 1, 1}, {true, 300, 6}};
    game.homeScreen = false;
    game.hardGlow2->diffuse = Vec4(0.5f, 0.25f, 0.125f, 1);
    game.hardGlow2->ambient = Vec4(0.125f, 0.25f, 0.5f, 1);
    game.skyboxList.back()->diffuse = Vec4(0.25f, 0.5f, 0.75f, 1);
    game.skyboxList.back()->ambient = Vec4(0.0625f, 0.125f, 0.25f, 1);
    const GLuint particles = app::preparedScenePrograms().particles->program;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "near ground " << c.nearGround << ", fall speed " << c.fallSpeed);
        game.nearGround = c.nearGround;
        game.fallSpeed = c.fallSpeed;
        renderFrame();
        const scene::SceneObject& last = c.nearGround ? *game.skyboxList.back() : *game.hardGlow2;
        const Vec4 d = last.diffuse, a = last.ambient;
        EXPECT_EQ(uniform(particles, "mDiffuse", 4), std::vector<float>({d.x * c.factor, d.y, d.z, d.w}));
        EXPECT_EQ(uniform(particles, "mAmbient", 4), std::vector<float>({a.x * c.factor, a.y, a.z, a.w}));
        EXPECT_EQ(uniform(particles, "colorTexture", 1), std::vector<float>({10}));
    }
}

// The camera and the light reach every program through the shared buffer,
// bound at the View binding point while the scene is drawn.
TEST_F(RenderPassTest, TheLightAndTheCameraReachEveryProgramThroughTheSharedBuffer) {
    game.homeScreen = false;
    game.lightDiffuse = Vec3(0.5f, 0.25f, 1);
    renderFrame();
    const render::SharedUniforms& shared = render::sharedUniforms();
    GLint buffer = 0, start = -1;
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, render::kViewBinding, &buffer);
    glGetIntegeri_v(GL_UNIFORM_BUFFER_START, render::kViewBinding, &start);
    EXPECT_EQ(static_cast<GLuint>(buffer), shared.buffer());
    EXPECT_EQ(static_cast<std::size_t>(start), shared.viewOffset(render::ViewSlot::Scene));

    render::ViewRecord record{};
    glBindBuffer(GL_UNIFORM_BUFFER, shared.buffer());
    glGetBufferSubData(GL_UNIFORM_BUFFER, static_cast<GLintptr>(start), sizeof record, &record);
    EXPECT_EQ(std::vector<float>(record.viewMatrix, record.viewMatrix + 16),
              std::vector<float>(game.camera->viewMatrix.m, game.camera->viewMatrix.m + 16));
    EXPECT_EQ(std::vector<float>(record.projectionMatrix, record.projectionMatrix + 16),
              std::vector<float>(game.camera->projectionMatrix.m, game.camera->projectionMatrix.m + 16));
    EXPECT_EQ(std::vector<float>(record.lightDiffuse, record.lightDiffuse + 3), std::vector<float>({0.5f, 0.25f, 1}));
    for (const float* light : {record.lightSpecular, record.lightAmbient, record.lightPosition})
        EXPECT_EQ(std::vector<float>(light, light + 3), std::vector<float>({1, 1, 1}));
    const Vec3 eye = render::eyePosition(game.camera->viewMatrix);
    EXPECT_EQ(std::vector<float>(record.eyePosition, record.eyePosition + 3), std::vector<float>({eye.x, eye.y, eye.z}));
}

// Asteroids and satellites go to GL as one instanced draw per class, the
// Moon and the Earth as one each, with culling taking out single objects
// first: the instances drawn are exactly the objects counted. The pass reads
// no GL state of its own and writes no texture filter.
TEST_F(RenderPassTest, WorldObjectsAreOneInstancedDrawPerClassAfterCulling) {
    game.homeScreen = false;
    const size_t objects = game.worldObjectList.size();
    ASSERT_EQ(objects, 58u) << "the Moon, 32 asteroids, 24 satellites, the Earth";
    for (bool culling : {false, true}) {
        SCOPED_TRACE(culling ? "culling on" : "culling off");
        game.options.frustumCulling = culling;
        int visibleObjects = 0;
        for (scene::SceneObject* object : game.worldObjectList) {
            const std::optional<render::BoundingBox> box = object->cullingBox();
            if (!culling || !box || game.camera->frustum.boxInFrustum(*box) != render::Frustum::Outside)
                ++visibleObjects;
        }
        const std::vector<scene::SceneObject*> sky = game.skyboxList, flare = game.flareList;
        game.skyboxList.clear(), game.flareList.clear();  // the world objects alone
        game.objectsRendered = 0;
        glcount::Counting counter;
        renderFrame();
        game.skyboxList = sky, game.flareList = flare;

        EXPECT_EQ(counter.counts().instances, visibleObjects);
        EXPECT_EQ(game.objectsRendered, visibleObjects + 1) << "and the astronaut";
        EXPECT_LE(counter.calls("glDrawElementsInstanced"), 4);
        if (!culling) {
            EXPECT_EQ(counter.calls("glDrawElementsInstanced"), 4);
        }
        EXPECT_EQ(counter.calls("glDrawElements"), 1) << "the astronaut";
        for (const char* query : {"glGetUniformLocation", "glGetAttribLocation", "glIsEnabled", "glGetTexParameteriv"})
            EXPECT_EQ(counter.calls(query), 0) << query;
        EXPECT_EQ(counter.calls("glTexParameteri"), 0);
        EXPECT_EQ(counter.calls("glBufferSubData"), 1) << "the view and the placements in one upload";
    }
    ASSERT_TRUE(game.options.frustumCulling);
}

// The F2 count and the picture do not depend on how many objects one draw
// can place: with more objects than the placement block holds, the pass
// draws in several rounds and still counts each object once.
TEST_F(RenderPassTest, MoreWorldObjectsThanOnePlacementBlockAreAllDrawnAndCounted) {
    game.homeScreen = false;
    const scene::SceneObject* asteroid = game.worldObjectList[1];
    for (int i = 0; i < 2 * render::kMaxPlacements; ++i)
        game.worldObjectList.insert(game.worldObjectList.begin() + 1, game.worldObjectList[1 + (i % 32)]);
    const int objects = static_cast<int>(game.worldObjectList.size());
    const std::vector<scene::SceneObject*> sky = game.skyboxList, flare = game.flareList;
    game.skyboxList.clear(), game.flareList.clear();  // the world objects alone
    game.objectsRendered = 0;
    glcount::Counting counter;
    renderFrame();
    game.skyboxList = sky, game.flareList = flare;
    EXPECT_EQ(counter.counts().instances, objects);
    EXPECT_GE(counter.calls("glBufferSubData"), 3);
    // The list holds the same objects twice over now: put it back before teardown.
    game.worldObjectList.erase(game.worldObjectList.begin() + 1, game.worldObjectList.begin() + 1 + 2 * render::kMaxPlacements);
    EXPECT_EQ(game.worldObjectList[1], asteroid);
}

// The fountain is placed once, with the second hard glow's matrix of the
// first pass, and stays put however the flare moves afterwards.
TEST_F(RenderPassTest, TheParticleMatrixIsLatchedFromTheSecondHardGlowInTheFirstPass) {
    const Mat4 first = game.hardGlow2->modelMatrix;
    renderFrame();
    EXPECT_TRUE(sameMatrix(game.particleModelMatrix, first));
    EXPECT_EQ(uniform(app::preparedScenePrograms().particles->program, "modelMatrix", 16),
              std::vector<float>(first.m, first.m + 16))
        << "the particles are drawn at the latched matrix";

    input.moveMouse(kWidth / 2 + 40, kHeight / 2 - 30);  // turn the view: the glow slides
    app::updateFrame(0.01, input.controls);
    ASSERT_FALSE(sameMatrix(game.hardGlow2->modelMatrix, first, 1e-6f));
    renderFrame();
    EXPECT_TRUE(sameMatrix(game.particleModelMatrix, first));
}

// Every part of the pass asks for the state it draws in, so the picture is
// the same whatever the draw before it left: the text's blending without
// depth, the ghost's translucency without depth writes, or state no draw of
// the game asks for. The texture program is left in use for the overlay.
TEST_F(RenderPassTest, ThePictureIsTheSameWhateverStateTheLastDrawLeft) {
    OffscreenTarget target(kWidth, kHeight);
    game.homeScreen = false;
    render::RenderState text = render::overlayState(render::Blend::Alpha, false);
    render::RenderState ghost = render::opaqueState(false);
    ghost.blend = render::Blend::ConstantAlpha, ghost.blendOpacity = 0.35f, ghost.depthWrite = false;
    render::RenderState odd = render::overlayState(render::Blend::Add, true);
    odd.cull = render::Cull::Front, odd.depthWrite = false;
    const struct {
        const char* left;
        render::RenderState state;
    } cases[] = {{"the text's", text}, {"the ghost's", ghost}, {"front faces culled, lines", odd}};
    const auto picture = [&](const render::RenderState& left) {
        scene::Astronaut::animationClock = animation::AnimationClock();  // the pose of time 0
        scene::Astronaut::animationClockMs = 0;
        app::clearFrame();
        render::glState().apply(left);
        renderFrame();
        return target.read();
    };
    const std::vector<unsigned char> expected = picture(render::opaqueState(false));
    for (const auto& c : cases) {
        EXPECT_TRUE(picture(c.state) == expected) << "after " << c.left;
        GLint current = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        EXPECT_EQ(static_cast<GLuint>(current), game.textureProgram->program);
    }
}

// Whole frames in every phase and with every display option the player can
// switch: GL reports nothing, and each pass leaves what the next expects.
TEST_F(RenderPassTest, WholeFramesInEveryPhaseAndOptionLeaveNoGlError) {
    const struct {
        const char* what;
        void (*arrange)(app::GameState&, HandedInput&);
    } cases[] = {
        {"home screen", [](app::GameState&, HandedInput&) {}},
        {"falling", [](app::GameState& g, HandedInput&) { g.homeScreen = false; }},
        {"culling on", [](app::GameState&, HandedInput& s) { s.tap(265); }},
        {"wireframe", [](app::GameState&, HandedInput& s) { s.tap(260); }},
        {"nearest sampling", [](app::GameState&, HandedInput& s) { s.tap(261); }},
        {"no mip-maps", [](app::GameState&, HandedInput& s) { s.tap(262); }},
        {"transparency off", [](app::GameState&, HandedInput& s) { s.tap(266); }},
        {"statistics shown", [](app::GameState&, HandedInput& s) { s.tap(259); }},
        {"flat spin", [](app::GameState& g, HandedInput&) { g.fallSpeed = 250; }},
        {"near ground", [](app::GameState& g, HandedInput&) { g.earthLow->progress = 262; }},
        {"landing band", [](app::GameState& g, HandedInput&) { g.earthProgress = 250; }},
        {"paused", [](app::GameState&, HandedInput& s) { s.tap('P'); }},
        {"won", [](app::GameState& g, HandedInput&) { g.won = true; }},
        {"game over", [](app::GameState& g, HandedInput&) { g.gameOver = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(game, input);
        for (int frame = 0; frame < 2; ++frame) {
            clearGlErrors();
            runFrame(0.02);
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
    }
}

}  // namespace
}  // namespace quorvel::testing
