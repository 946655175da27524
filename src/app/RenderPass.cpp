#include <GL/glew.h>

#include "app/GameState.h"
#include "app/MaterialUpload.h"
#include "app/Passes.h"
#include "effects/ParticleBatch.h"
#include "physics/Astronaut.h"
#include "render/ShaderProgram.h"
#include "render/Texture.h"
#include "render/Uniforms.h"
#include "scene/Camera.h"

namespace quorvel::app {

namespace {

// Texture units of the images the pass binds itself (the Earth's unit 4 is
// bound by the level switch, the screen images' unit 11 by the overlay).
constexpr int kAstronautUnit = 0, kSatelliteUnit = 1, kAsteroidUnit = 2, kSkyboxUnit = 3, kMoonUnit = 5;
constexpr int kBigGlowUnit = 6, kHaloUnit = 7, kHardGlowUnit = 8, kStreaksUnit = 9, kParticleUnit = 10;
// The flare element whose matrix places the particle fountain: the second
// hard glow, seventh in the flare list.
constexpr size_t kParticleAnchor = 6;

void bind(const render::Texture* texture, int unit) {
    if (texture) texture->bind(unit);
}

void uploadLightAndCamera(const GameState& g, const render::ShaderProgram& program) {
    render::uploadVec3(program, "sDiffuse", g.lightDiffuse);
    render::uploadVec3(program, "sSpecular", g.lightSpecular);
    render::uploadVec3(program, "sAmbient", g.lightAmbient);
    render::uploadVec3(program, "lightpos", g.lightPosition);
    render::uploadMatrix(program, "viewMatrix", g.camera->viewMatrix);
    render::uploadMatrix(program, "projectionMatrix", g.camera->projectionMatrix);
}

// With culling on, an object whose world box lies wholly outside one plane
// of the camera's frustum is skipped.
bool visible(const GameState& g, scene::SceneObject& object) {
    if (!g.options.frustumCulling) return true;
    std::optional<render::BoundingBox> box = object.cullingBox();
    return !box || g.camera->frustum.boxInFrustum(*box) != render::Frustum::Outside;
}

void drawCounted(GameState& g, scene::SceneObject& object) {
    object.draw();
    g.objectsRendered += 1;
}

void drawListCulled(GameState& g, const render::ShaderProgram& program,
                    const std::vector<scene::SceneObject*>& list, float tint) {
    for (scene::SceneObject* object : list) {
        uploadMaterial(program, *object, tint);
        if (visible(g, *object)) drawCounted(g, *object);
    }
}

void drawLensFlare(GameState& g, const render::ShaderProgram& program, float tint) {
    // Once on, back faces stay culled for the rest of the game.
    glEnable(GL_CULL_FACE);
    if (g.options.transparency) glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // additive: dark texels add nothing
    glDisable(GL_DEPTH_TEST);
    bind(g.bigGlowTexture, kBigGlowUnit);
    bind(g.haloTexture, kHaloUnit);
    bind(g.hardGlowTexture, kHardGlowUnit);
    bind(g.streaksTexture, kStreaksUnit);
    drawListCulled(g, program, g.flareList, tint);
    if (g.options.transparency) glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void drawParticles(GameState& g, const render::ShaderProgram& program) {
    bind(g.particleTexture, kParticleUnit);
    render::uploadInt(program, "colorTexture", kParticleUnit);
    // Latched once from the flare element; its scale makes (0, 0) differ from 1.
    if (g.particleModelMatrix.at(0, 0) == 1.0f && g.flareList.size() > kParticleAnchor)
        g.particleModelMatrix = g.flareList[kParticleAnchor]->modelMatrix;
    render::uploadMatrix(program, "modelMatrix", g.particleModelMatrix);
    if (!g.particleBatch) g.particleBatch = new effects::ParticleBatch();
    g.particleBatch->draw(g.particleStreams, program);
}

}  // namespace

void renderPass() {
    GameState& g = gameState;
    if (!g.textureProgram || !g.animationProgram || !g.camera) return;  // no world yet
    const render::ShaderProgram& texture = *g.textureProgram;
    const render::ShaderProgram& animation = *g.animationProgram;
    const float tint = redTint(g.fallSpeed);

    glUseProgram(texture.program);
    bind(g.astronautTexture, kAstronautUnit);
    bind(g.satelliteTexture, kSatelliteUnit);
    bind(g.asteroidTexture, kAsteroidUnit);
    bind(g.skyboxTexture, kSkyboxUnit);
    bind(g.moonTexture, kMoonUnit);
    uploadLightAndCamera(g, texture);

    drawListCulled(g, texture, g.worldObjectList, tint);
    for (scene::SceneObject* face : g.skyboxList) {  // never culled
        uploadMaterial(texture, *face, tint);
        drawCounted(g, *face);
    }

    glUseProgram(animation.program);
    if (!g.homeScreen && g.astronaut) {
        uploadLightAndCamera(g, animation);
        uploadSurface(animation, *g.astronaut, tint);  // the astronaut uploads its own matrix
        if (visible(g, *g.astronaut)) drawCounted(g, *g.astronaut);
    }

    glUseProgram(texture.program);
    render::uploadMatrix(texture, "viewMatrix", g.camera->viewMatrix);
    render::uploadMatrix(texture, "projectionMatrix", g.camera->projectionMatrix);
    if (!g.nearGround) drawLensFlare(g, texture, tint);

    drawParticles(g, texture);
}

}  // namespace quorvel::app
