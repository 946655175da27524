#include "app/world/World.h"

#include <GL/glew.h>

#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "app/world/EarthPreparation.h"
#include "app/draw/GaugeNeedles.h"
#include "app/draw/MenuBackdrop.h"
#include "app/draw/TextOverlay.h"
#include "app/world/LensFlareSetup.h"
#include "app/world/LoadingScreen.h"
#include "app/draw/ScenePrograms.h"
#include "app/draw/ScreenImages.h"
#include "app/draw/ShaderConstants.h"
#include "app/world/SoundBank.h"
#include "app/world/WorldLayout.h"
#include "app/draw/GaugeLayout.h"
#include "effects/FlareBatch.h"
#include "effects/ParticleBatch.h"
#include "scene/Astronaut.h"
#include "physics/BoxBody.h"
#include "scene/Obstacles.h"
#include "platform/HugePageHeap.h"
#include "platform/Platform.h"
#include "render/ModelChecks.h"
#include "render/ResourceCache.h"
#include "render/ShaderProgram.h"
#include "render/SharedUniforms.h"
#include "render/Texture.h"
#include "render/TextureUnits.h"
#include "scene/Altimeter.h"
#include "scene/Camera.h"
#include "scene/EarthLevel.h"
#include "scene/SkyboxPart.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {

// One white light shining from (1, 1, 1); the programs read it from the
// shared "View" block (render/SharedUniforms.h).
void setUpLight(GameState& g) {
    g.lightSpecular = g.lightAmbient = g.lightDiffuse = g.lightPosition = Vec3(1, 1, 1);
}

void createScreenQuads(GameState& g) {
    g.altimeter = new scene::Altimeter(gaugeMatrix(g.windowWidth), g.textureProgram);
    g.gameOverQuad = new scene::Altimeter(screenImageMatrix(ScreenImage::GameOver), g.textureProgram);
    g.winQuad = new scene::Altimeter(screenImageMatrix(ScreenImage::Win), g.textureProgram);
    g.landingQuad = new scene::Altimeter(screenImageMatrix(ScreenImage::LandingPrompt), g.textureProgram);
    g.flatSpinQuad = new scene::Altimeter(screenImageMatrix(ScreenImage::FlatSpinWarning), g.textureProgram);
    g.homeQuad = new scene::Altimeter(screenImageMatrix(ScreenImage::Home), g.textureProgram);
}

// Every image setup shows, decoded ahead on all cores while the programs
// and models are built. The Earth's medium and high images are not among
// them: EarthPreparation.h brings those in during the fall.
const char* const kSetupImages[] = {
    // In the order the GL thread first waits for them: the needles come
    // before the models, the rest with the biggest first.
    "Models/AltimeterNeedle.jpg",    "Models/SkyBoxPartUV_work.png",   "Models/AstronautUV_work.jpg",
    "Models/SatellitUV_work.jpg",    "Models/AsteroidUV_work.jpg",     "Models/MoonUV_work.jpg",
    "Models/EarthUV_work_LOW.jpg",   "Models/hoehenmesser_green.jpg",  "Models/hoehenmesser_red.jpg",
    "Models/Gameover.jpg",           "Models/Win.jpg",                 "Models/Landing.jpg",
    "Models/Flatspin.jpg",           "Models/Home.jpg",                "Models/Lens Flare/BigGlow.bmp",
    "Models/Lens Flare/Streaks.bmp", "Models/Lens Flare/Halo.bmp",     "Models/Lens Flare/HardGlow.bmp",
    "Models/Particle.jpg",
    // Each phase image's shadow, which it is added over.
    "Models/GameoverShadow.png", "Models/WinShadow.png", "Models/LandingShadow.png", "Models/FlatspinShadow.png",
    "Models/HomeShadow.png",
};

void loadTextures(GameState& g) {
    render::ResourceCache& cache = render::resources();
    g.astronautTexture = cache.texture("Models/AstronautUV_work.jpg");
    g.satelliteTexture = cache.texture("Models/SatellitUV_work.jpg");
    g.asteroidTexture = cache.texture("Models/AsteroidUV_work.jpg");
    g.skyboxTexture = cache.texture("Models/SkyBoxPartUV_work.png");
    g.moonTexture = cache.texture("Models/MoonUV_work.jpg");
    g.gaugeGreenTexture = cache.texture("Models/hoehenmesser_green.jpg");
    g.gaugeRedTexture = cache.texture("Models/hoehenmesser_red.jpg");
    g.gameOverTexture = cache.texture("Models/Gameover.jpg");
    g.winTexture = cache.texture("Models/Win.jpg");
    g.landingTexture = cache.texture("Models/Landing.jpg");
    g.flatSpinTexture = cache.texture("Models/Flatspin.jpg");
    g.homeTexture = cache.texture("Models/Home.jpg");
    g.gameOverShadowTexture = cache.texture("Models/GameoverShadow.png");
    g.winShadowTexture = cache.texture("Models/WinShadow.png");
    g.landingShadowTexture = cache.texture("Models/LandingShadow.png");
    g.flatSpinShadowTexture = cache.texture("Models/FlatspinShadow.png");
    g.homeShadowTexture = cache.texture("Models/HomeShadow.png");
    g.earthLowTexture = cache.texture("Models/EarthUV_work_LOW.jpg");
    // Medium and high arrive with their levels (EarthPreparation.h).
    g.earthMediumTexture = g.earthHighTexture = nullptr;
}

template <typename T>
void release(T*& owned) {
    delete owned;
    owned = nullptr;
}

void releaseList(std::vector<scene::SceneObject*>& list) {
    for (scene::SceneObject*& object : list) release(object);
    list.clear();
}

}  // namespace

void startDecodingSetupImages() {
    render::resources().decodeAhead(std::vector<std::string>(std::begin(kSetupImages), std::end(kSetupImages)));
}

void setupWorld() {
    GameState& g = gameState;
    render::ResourceCache& cache = render::resources();
    const std::size_t heldBefore = cache.heldCount();
    platform::setWindowTitle("quorvel");
    showLoadingProgress(g, 0);
    startDecodingSetupImages();  // unless the start already did

    // Opening the audio device and loading the sounds need no GL, so the
    // sound bank is made on a thread of its own while this one builds the
    // world; the introduction starts as soon as the bank is ready.
    std::future<SoundBank*> soundBank = std::async(std::launch::async, [] {
        SoundBank* bank = createSoundBank();
        platform::releaseThreadAudioState();  // the thread ends here
        return bank;
    });

    // The mouse goes to the centre before it is hidden and locked, so the
    // camera's first frame sees no movement.
    platform::hideAndLockCursorAt(g.windowWidth / 2, g.windowHeight / 2);
    platform::enableStickyKeys();  // tap detection relies on it
    beginEarthAllocation(g);  // while the world is built

    // Every draw asks for the depth test, culling and blending it needs
    // (render/GlState.h); nothing is set up for all of them here.
    setUpLight(g);

    // Every model loader asks the texture program for attribute locations.
    g.textureProgram = cache.program("Shader/texture.vert", "Shader/texture.frag", gameShaderConstants());
    g.animationProgram = cache.program("Shader/animation.vert", "Shader/animation.frag", gameShaderConstants());
    prepareScenePrograms();
    prepareMenuBackdrop();
    prepareText(g.hudScale);
    showLoadingProgress(g, 0.2f);

    g.camera = new scene::Camera(Mat4(1), g.textureProgram);
    createScreenQuads(g);
    createGaugeNeedles(g);

    physics::createPhysicsWorld(g.physics);
    g.astronaut = new scene::Astronaut(astronautStartMatrix(), g.animationProgram);
    g.astronaut->createRigidBody(0, 0, 0, g.physics.dynamicsWorld);
    showLoadingProgress(g, 0.4f);

    for (int face = 1; face <= scene::kSkyboxFaces; ++face)
        g.skyboxList.push_back(new scene::SkyboxPart(skyboxFaceMatrix(face), g.textureProgram));

    g.obstacles = new scene::Obstacles();
    g.obstacles->populate(g.worldObjectList, g.textureProgram, g.physics.dynamicsWorld);
    // The current Earth level is always the last entry of the world list.
    g.earthLow = new scene::EarthLOW(earthStartMatrix(), g.textureProgram);
    g.worldObjectList.push_back(g.earthLow);
    showLoadingProgress(g, 0.6f);

    g.earthProgress = 0;
    g.earthMediumCreated = g.earthHighCreated = g.nearGround = false;
    g.startAltitudeFeet = 128100;

    glUseProgram(g.textureProgram->program);
    loadTextures(g);
    createLensFlare(g);
    g.particleTexture = cache.texture("Models/Particle.jpg");
    g.particleModelMatrix = Mat4();
    g.particleMatrixLatched = false;  // the frame latches it from its flare element
    g.particleBatch = new effects::ParticleBatch();
    finishEarthAllocation(g);  // here rather than in the jump's first frame
    g.soundBank = soundBank.get();
    showLoadingProgress(g, 1);
    // Decoding and importing left freed blocks in the heap; they go back to
    // the system rather than stay resident. A new round reads nothing, and
    // handing back then would only give up the blocks the driver reuses
    // every frame, to be faulted in again by the first one.
    if (cache.heldCount() != heldBefore) platform::handBackLoadingHeap();
}

void teardownWorld() {
    GameState& g = gameState;
    btDiscreteDynamicsWorld* world = g.physics.dynamicsWorld;

    // Programs and images belong to the resource cache, which outlives the
    // world so that a new round reads nothing again; the record forgets them.
    g.textureProgram = g.animationProgram = nullptr;
    releaseScenePrograms();
    for (render::Texture** texture :
         {&g.astronautTexture, &g.satelliteTexture, &g.asteroidTexture, &g.skyboxTexture, &g.moonTexture,
          &g.particleTexture, &g.earthLowTexture, &g.earthMediumTexture, &g.earthHighTexture, &g.gaugeGreenTexture,
          &g.gaugeRedTexture, &g.gameOverTexture, &g.winTexture, &g.landingTexture, &g.flatSpinTexture,
          &g.homeTexture, &g.gameOverShadowTexture, &g.winShadowTexture, &g.landingShadowTexture,
          &g.flatSpinShadowTexture, &g.homeShadowTexture, &g.bigGlowTexture, &g.haloTexture, &g.hardGlowTexture, &g.streaksTexture})
        *texture = nullptr;
    release(g.camera);
    release(g.altimeter);
    release(g.obstacles);  // the obstacles themselves belong to the world list

    // Bodies leave the world before they go; objects without one just go.
    for (scene::SceneObject* object : g.worldObjectList) physics::releaseBody(object->rigidBody(), world);
    releaseList(g.worldObjectList);
    g.earthLow = nullptr, g.earthMedium = nullptr, g.earthHigh = nullptr;
    releaseList(g.flareList);
    g.bigGlow = nullptr, g.streaks = nullptr, g.halo1 = g.halo2 = g.halo3 = nullptr;
    g.hardGlow1 = g.hardGlow2 = nullptr;
    releaseList(g.skyboxList);

    // The rest would end with the process anyway; releasing it keeps leak
    // checkers quiet and the order safe: bodies before the world.
    if (g.astronaut) physics::releaseBody(g.astronaut->rigidBody(), world);
    release(g.astronaut);
    for (scene::Altimeter** quad : {&g.homeQuad, &g.gameOverQuad, &g.winQuad, &g.landingQuad, &g.flatSpinQuad})
        release(*quad);
    releaseGaugeNeedles(g);
    release(g.particleBatch);
    release(g.flareBatch);
    physics::destroyPhysicsWorld(g.physics);
    if (g.soundBank) release(g.soundBank->system);
    release(g.soundBank);
    render::forgetReportedModelFailures();  // a new world tells its failures again
}

void releaseWorldResources() {
    stopEarthPreparation();
    render::resources().release();
    releaseTextResources();
    releaseMenuBackdrop();
    render::sharedUniforms().release();
    render::releaseSamplers();
}

}  // namespace quorvel::app
