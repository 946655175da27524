// GameState: the one process-wide record of everything that more than one
// part of the game shares.
//
// It holds the screen size, the flags whose combinations are the game's
// phases (home, falling, flat spin, landing band, won, game over), the clocks
// and counters of the rules, the player's display options, the light, every
// long-lived object and the three lists through which the frame loop reaches
// them in bulk. There is exactly one instance, `gameState`, with static
// initial values; fields are read and written directly from the one thread.
//
// Ownership, as teardown (app/world/World.cpp) carries it out:
// - the shader programs and the textures are borrowed from the resource
//   cache (render/ResourceCache.h), which keeps them across rounds and frees
//   them once, after the last teardown; teardown only forgets them here;
// - the three lists own their objects, and teardown deletes every entry (a
//   world object's body first); the Earth levels and the flare elements
//   named below are pointers into them, and the level switch deletes the
//   level it replaces;
// - every other pointer owns its object, and teardown deletes it: the
//   camera, the gauge, screen quads and needles, the astronaut (its body
//   first), the obstacle field (the object that laid it out: the obstacles
//   are in the world list), the sound bank and the two batches. `physics`
//   owns the Bullet world (physics/PhysicsWorld.h).
//
// The record sits below the subsystems: it is plain data, it includes only
// their plain-data headers (maths, display options, the physics world's
// pointers, the particle records and the scene class names), and none of
// render/, scene/, physics/ or effects/ reads it. The application (app/)
// hands each of them what it needs (a shader program, the display options)
// as parameters.
#pragma once

#include <cstdint>
#include <vector>

#include "effects/Particle.h"
#include "physics/PhysicsWorld.h"
#include "render/DisplayOptions.h"
#include "render/Math.h"
#include "scene/SceneClasses.h"

namespace quorvel::effects {
class FlareBatch;
class ParticleBatch;
}  // namespace quorvel::effects

namespace quorvel::render {
class ShaderProgram;
class Texture;
}  // namespace quorvel::render

namespace quorvel::app {

struct SoundBank;

struct GameState {
    // --- Screen (pixels, from the console answers) ---
    int windowWidth = 0;
    int windowHeight = 0;

    // --- Phase flags ---
    bool homeScreen = true;
    bool won = false;
    bool gameOver = false;
    bool inFlatSpin = false;
    bool inLandingBand = false;
    bool collisionPending = false;

    // --- Clocks (seconds) and counters ---
    double flatSpinTime = 0;
    double recoveryTaps = 0;  // a count of Space taps
    double collisionCueTime = 0;
    int collisionCount = 0;
    double landingBlinkTime = 0;
    double flatSpinBlinkTime = 0;
    bool endScreenUp = false;   // the game-over or win image has been drawn
    double endScreenTime = 0;   // seconds it has shown since; Enter plays again from 1

    // --- Fall and altitude ---
    float fallSpeed = 1.0f;  // 1 per frame with K or M, 10..300
    float earthProgress = 0;  // the current Earth level's progress
    float startAltitudeFeet = 0;
    float altitudeFeet = 0;
    bool nearGround = false;
    bool earthMediumCreated = false;
    bool earthHighCreated = false;
    float cameraHorizontalAngle = 0;  // radians
    float cameraVerticalAngle = 0;    // radians

    // --- Display options and frame statistics ---
    render::DisplayOptions options;
    float hudScale = 1.0f;  // text size over its 18-pixel size; from the settings, 1 without them
    int objectsRendered = 0;
    double statsTime = 0;
    int statsFrames = 0;
    float framesPerSecond = 0;
    float frameTimeMs = 0;

    // --- Light and the particle matrix ---
    Vec3 lightDiffuse;
    Vec3 lightSpecular;
    Vec3 lightAmbient;
    Vec3 lightPosition;
    Mat4 particleModelMatrix;
    bool particleMatrixLatched = false;  // taken from its flare element in the first frame

    // --- Programs (the resource cache's) and objects ---
    render::ShaderProgram* textureProgram = nullptr;
    render::ShaderProgram* animationProgram = nullptr;
    scene::Camera* camera = nullptr;
    scene::Altimeter* altimeter = nullptr;
    scene::Altimeter* homeQuad = nullptr;
    scene::Altimeter* gameOverQuad = nullptr;
    scene::Altimeter* winQuad = nullptr;
    scene::Altimeter* landingQuad = nullptr;
    scene::Altimeter* flatSpinQuad = nullptr;
    scene::Altimeter* longNeedleQuad = nullptr;   // the gauge's needles, turned by the altitude
    scene::Altimeter* shortNeedleQuad = nullptr;
    scene::Astronaut* astronaut = nullptr;
    scene::Obstacles* obstacles = nullptr;
    scene::EarthLOW* earthLow = nullptr;        // in the world list while it is the current level
    scene::EarthMEDIUM* earthMedium = nullptr;  // likewise, once the level switch has made it
    scene::EarthHIGH* earthHigh = nullptr;      // likewise, once the level switch has made it
    scene::BigGlow* bigGlow = nullptr;          // this and the six below: in the flare list
    scene::LowStreaks* streaks = nullptr;
    scene::Halo* halo1 = nullptr;
    scene::Halo* halo2 = nullptr;
    scene::Halo* halo3 = nullptr;
    scene::HardGlow* hardGlow1 = nullptr;
    scene::HardGlow* hardGlow2 = nullptr;
    SoundBank* soundBank = nullptr;
    physics::PhysicsWorld physics;

    // --- Textures (the resource cache's), each drawn from its unit of
    // render/TextureSlots.h ---
    render::Texture* astronautTexture = nullptr;   // kAstronautUnit
    render::Texture* satelliteTexture = nullptr;   // kSatelliteUnit
    render::Texture* asteroidTexture = nullptr;    // kAsteroidUnit
    render::Texture* skyboxTexture = nullptr;      // kSkyboxUnit
    render::Texture* moonTexture = nullptr;        // kMoonUnit
    render::Texture* gaugeGreenTexture = nullptr;  // kScreenImageUnit
    render::Texture* gaugeRedTexture = nullptr;    // kScreenImageUnit
    render::Texture* gameOverTexture = nullptr;    // kScreenImageUnit
    render::Texture* winTexture = nullptr;         // kScreenImageUnit
    render::Texture* landingTexture = nullptr;     // kScreenImageUnit
    render::Texture* flatSpinTexture = nullptr;    // kScreenImageUnit
    render::Texture* homeTexture = nullptr;        // kScreenImageUnit
    render::Texture* needleTexture = nullptr;      // kScreenImageUnit
    render::Texture* earthLowTexture = nullptr;    // kEarthUnit
    render::Texture* earthMediumTexture = nullptr; // kEarthUnit
    render::Texture* earthHighTexture = nullptr;   // kEarthUnit
    render::Texture* particleTexture = nullptr;    // kParticleUnit
    render::Texture* bigGlowTexture = nullptr;     // kBigGlowUnit
    render::Texture* haloTexture = nullptr;        // kHaloUnit
    render::Texture* hardGlowTexture = nullptr;    // kHardGlowUnit
    render::Texture* streaksTexture = nullptr;     // kStreaksUnit
    effects::FlareBatch* flareBatch = nullptr;     // owned; the flare's one draw

    // --- Object lists (each owns its objects) ---
    std::vector<scene::SceneObject*> skyboxList;
    std::vector<scene::SceneObject*> worldObjectList;  // the current Earth level is always last
    std::vector<scene::SceneObject*> flareList;

    effects::ParticleStreams particleStreams;
    // How many times the particles have moved: the GPU's particle lines are
    // counted in these updates.
    uint32_t particleUpdates = 0;
    effects::ParticleBatch* particleBatch = nullptr;  // owned; the fountain's GPU records
};

extern GameState gameState;

}  // namespace quorvel::app
