// The render pass: the 3D scene of one frame. World objects first, then the
// astronaut, then the sky box behind them (the depth test spares the sky
// every pixel already covered), the lens flare added on top without depth,
// and the particle fountain last. Every object gets the light and the camera
// from the shared "View" block, its material by uniform name, the red tint
// on its red channels, and is culled and counted as the player's options
// say. Each part asks the GL state's owner for the state it draws in
// (render/GlState.h): back faces culled throughout, polygons as lines in
// wireframe.
//
// The texture program's work is shared out to programs that do the same
// sum with less effort where the scene allows it (ScenePrograms.h): the
// world objects are drawn as instances, a run of objects sharing mesh,
// texture and material in one draw call, each placed by its model and
// normal matrix from the shared "Placements" block; the flat quads without
// highlight get their light per face, the particles one colour. The texture
// program is current again at the end, for the overlay.
#include <GL/glew.h>

#include <vector>

#include "app/draw/MaterialUpload.h"
#include "app/draw/GhostDraw.h"
#include "app/draw/Passes.h"
#include "app/draw/FramePicture.h"
#include "app/draw/ScenePrograms.h"
#include "effects/FlareBatch.h"
#include "scene/FlareElement.h"
#include "effects/ParticleBatch.h"
#include "scene/Astronaut.h"
#include "render/DrawConstants.h"
#include "render/GlState.h"
#include "render/ShaderProgram.h"
#include "render/SharedUniforms.h"
#include "render/Texture.h"
#include "render/TextureSlots.h"
#include "render/TextureUnits.h"
#include "render/Uniforms.h"
#include "scene/Camera.h"
#include "scene/SkyboxPart.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {

constexpr size_t kSkyFaces = scene::kSkyboxFaces;

void bind(const render::Texture* texture, int unit) {
    if (texture) texture->bind(unit, gameState.options);
}

// The programs of one pass, the one in use, and the material uploaded last
// (the particles inherit it).
struct PassPrograms {
    const render::ShaderProgram& texture;
    const render::ShaderProgram& matte;
    const render::ShaderProgram& particles;
    const render::ShaderProgram& sky;
    const render::ShaderProgram& flare;
    const render::ShaderProgram& lit;
    GLuint current = 0;
    const scene::SceneObject* lastMaterial = nullptr;

    void use(const render::ShaderProgram& program) {
        if (current == program.program) return;
        glUseProgram(program.program);
        current = program.program;
    }
    // The sky box faces and the flare elements are flat quads: without a
    // highlight they need only the matte program's work.
    const render::ShaderProgram& forQuad(const scene::SceneObject& quad) const {
        const Vec4& s = quad.specular;
        return s.x == 0 && s.y == 0 && s.z == 0 ? matte : texture;
    }
};

// Two objects that upload the same material colours (and, for sameLook,
// the same texture unit).
bool sameColours(const scene::SceneObject& a, const scene::SceneObject& b) {
    auto same = [](const Vec4& x, const Vec4& y) { return x.x == y.x && x.y == y.y && x.z == y.z && x.w == y.w; };
    return same(a.diffuse, b.diffuse) && same(a.specular, b.specular) && same(a.ambient, b.ambient) &&
           a.shininess == b.shininess;
}
bool sameLook(const scene::SceneObject& a, const scene::SceneObject& b) {
    return a.textureUnit == b.textureUnit && sameColours(a, b);
}

render::Light lightOf(const GameState& g) {
    return {g.lightDiffuse, g.lightSpecular, g.lightAmbient, g.lightPosition};
}

render::RenderState opaque(const GameState& g) { return render::opaqueState(g.options.wireframe); }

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

// Objects in view that follow one another in the world list and draw alike:
// placed from firstPlacement on, count of them.
struct InstanceRun {
    scene::SceneObject* first;
    int firstPlacement, count;
};

bool sameVec4(const Vec4& a, const Vec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Whether object can be one more instance of the run's draw call.
bool drawsAlike(const scene::SceneObject& first, const scene::SceneObject& object) {
    const render::MeshBuffers* mesh = first.instanceMesh();
    const render::MeshBuffers* other = object.instanceMesh();
    return mesh && other && mesh->vertexArray == other->vertexArray && mesh->faceCount == other->faceCount &&
           first.textureUnit == object.textureUnit && sameVec4(first.diffuse, object.diffuse) &&
           sameVec4(first.specular, object.specular) && sameVec4(first.ambient, object.ambient) &&
           first.shininess == object.shininess;
}

// Uploads the placements written so far and draws the runs: one draw call
// each, an object without an instance mesh through its own draw().
void drawRuns(GameState& g, const render::ShaderProgram& lit, std::vector<InstanceRun>& runs, float tint) {
    render::SharedUniforms& shared = render::sharedUniforms();
    shared.usePlacements();
    shared.useView(render::ViewSlot::Scene);
    for (const InstanceRun& run : runs) {
        render::uploadInt(lit, "firstPlacement", run.firstPlacement);
        uploadMaterial(lit, *run.first, tint);
        if (const render::MeshBuffers* mesh = run.first->instanceMesh())
            mesh->drawInstances(run.count);
        else
            run.first->draw();
        g.objectsRendered += run.count;
    }
    runs.clear();
    shared.clearPlacements();
}

void drawWorldObjects(GameState& g, PassPrograms& programs, float tint) {
    const render::ShaderProgram& lit = programs.lit;
    programs.use(lit);
    render::SharedUniforms& shared = render::sharedUniforms();
    static std::vector<InstanceRun> runs;  // kept from frame to frame: no allocation per frame
    shared.clearPlacements();
    for (scene::SceneObject* object : g.worldObjectList) {
        programs.lastMaterial = object;  // culled or not, as when every object uploaded its material
        if (!visible(g, *object)) continue;
        int placement = shared.addPlacement(object->modelMatrix);
        if (placement < 0) {  // the block is full: draw what it holds and begin again
            drawRuns(g, lit, runs, tint);
            placement = shared.addPlacement(object->modelMatrix);
        }
        InstanceRun* last = runs.empty() ? nullptr : &runs.back();
        if (last && last->firstPlacement + last->count == placement && drawsAlike(*last->first, *object))
            ++last->count;
        else
            runs.push_back({object, placement, 1});
    }
    drawRuns(g, lit, runs, tint);
}

void drawQuad(GameState& g, PassPrograms& programs, scene::SceneObject& quad, float tint, bool culled) {
    const render::ShaderProgram& program = programs.forQuad(quad);
    programs.use(program);
    uploadMaterial(program, quad, tint);
    programs.lastMaterial = &quad;
    if (!culled || visible(g, quad)) drawCounted(g, quad);
}

// The six faces in one draw when they share their mesh and a material
// without highlight (as the sky box's one quad file gives them): the
// material once, the face matrices as an array. Otherwise face by face.
// Never culled; every face counts.
void drawSky(GameState& g, PassPrograms& programs, float tint) {
    const std::vector<scene::SceneObject*>& faces = g.skyboxList;
    if (faces.empty()) return;
    const auto* first = dynamic_cast<const scene::SkyboxPart*>(faces[0]);
    bool together = first && faces.size() <= kSkyFaces;
    Mat4 matrices[kSkyFaces];
    for (size_t i = 0; i < faces.size() && together; ++i) {
        const auto* face = dynamic_cast<const scene::SkyboxPart*>(faces[i]);
        together = face && face->mesh.vertexArray == first->mesh.vertexArray &&
                   &programs.forQuad(*face) == &programs.matte && sameLook(*face, *first);
        if (together) matrices[i] = face->modelMatrix;
    }
    if (!together) {
        for (scene::SceneObject* face : faces) drawQuad(g, programs, *face, tint, false);
        return;
    }
    programs.use(programs.sky);
    uploadMaterial(programs.sky, *faces.back(), tint);
    render::uploadMatrices(programs.sky, "faceMatrices", matrices, static_cast<int>(faces.size()));
    programs.lastMaterial = faces.back();
    first->drawInstances(static_cast<int>(faces.size()));
    g.objectsRendered += static_cast<int>(faces.size());
}

// The sprite of one of the four flare classes, or -1 for anything else.
int flareSprite(const scene::SceneObject& object) {
    if (dynamic_cast<const scene::BigGlow*>(&object) || dynamic_cast<const scene::Halo*>(&object) ||
        dynamic_cast<const scene::HardGlow*>(&object) || dynamic_cast<const scene::LowStreaks*>(&object))
        return object.textureUnit - render::kBigGlowUnit;
    return -1;
}

// The flare in one draw when its elements are the flare classes with one
// material without highlight (as the one quad file gives them): the
// material once, each visible element counted and drawn as its outline.
bool drawFlareTogether(GameState& g, PassPrograms& programs, float tint) {
    const std::vector<scene::SceneObject*>& elements = g.flareList;
    if (!g.flareBatch || !g.flareBatch->usable() || elements.empty() ||
        elements.size() > static_cast<size_t>(effects::kMostFlareElements))
        return false;
    for (const scene::SceneObject* element : elements) {
        const int sprite = flareSprite(*element);
        if (sprite < 0 || sprite >= effects::kFlareSprites || &programs.forQuad(*element) != &programs.matte ||
            !sameColours(*element, *elements.front()))
            return false;
    }
    std::vector<effects::FlareDrawn> drawn;
    for (scene::SceneObject* element : elements)
        if (visible(g, *element)) {
            drawn.push_back({&element->modelMatrix, flareSprite(*element)});
            g.objectsRendered += 1;
        }
    const render::ShaderProgram& program = programs.flare;
    programs.use(program);
    uploadMaterial(program, *elements.back(), tint);
    programs.lastMaterial = elements.back();
    const effects::FlareView seenFrom{g.camera->viewMatrix, g.camera->projectionMatrix, g.windowWidth,
                                      g.windowHeight};
    g.flareBatch->draw(drawn, !g.options.transparency || g.options.wireframe, seenFrom, program,
                       render::samplerFor(g.options.samplingMode, g.options.mipMapMode));
    return true;
}

// Added over the scene without the depth test; opaque, black included,
// with transparency off.
void drawLensFlare(GameState& g, PassPrograms& programs, float tint) {
    render::glState().apply(
        render::overlayState(g.options.transparency ? render::Blend::Add : render::Blend::Off, g.options.wireframe));
    // The sprites keep their units (the one draw reads them from its own
    // array; an unchanged bind costs nothing).
    bind(g.bigGlowTexture, render::kBigGlowUnit);
    bind(g.haloTexture, render::kHaloUnit);
    bind(g.hardGlowTexture, render::kHardGlowUnit);
    bind(g.streaksTexture, render::kStreaksUnit);
    if (!drawFlareTogether(g, programs, tint))
        for (scene::SceneObject* element : g.flareList) drawQuad(g, programs, *element, tint, true);
}

// With the particle program, which gets the material uploaded last in the
// pass, as if the particles were drawn with it.
void drawParticles(GameState& g, PassPrograms& programs, float tint) {
    if (!g.particleBatch) return;
    render::glState().apply(render::spriteState(g.options.transparency, g.options.wireframe));
    bind(g.particleTexture, render::kParticleUnit);
    const render::ShaderProgram& program = programs.particles;
    programs.use(program);
    if (programs.lastMaterial) uploadSurface(program, *programs.lastMaterial, tint);
    render::uploadInt(program, "colorTexture", render::kParticleUnit);
    render::uploadMatrix(program, "modelMatrix", g.particleModelMatrix);
    g.particleBatch->draw(g.particleStreams, g.particleUpdates, program, {g.windowHeight, g.options.transparency});
}

}  // namespace

void clearFrame() {
    constexpr render::ClearColour kSkyBlue{0.14f, 0.25f, 0.43f, 0.0f};  // where nothing is drawn (wireframe)
    render::glState().clearWindow(kSkyBlue);
}

void renderPass(const FramePicture& picture) {
    GameState& g = gameState;
    const ScenePrograms& scenePrograms = preparedScenePrograms();
    if (!g.textureProgram || !g.animationProgram || !g.camera || !scenePrograms.lit) return;  // no world yet
    const render::ShaderProgram& texture = *g.textureProgram;
    const render::ShaderProgram& animation = *g.animationProgram;
    PassPrograms programs{texture,          *scenePrograms.matte, *scenePrograms.particles,
                          *scenePrograms.sky, *scenePrograms.flare, *scenePrograms.lit};
    const float tint = redTint(g.fallSpeed);
    render::sharedUniforms().setView(render::ViewSlot::Scene,
                                     render::viewRecord(g.camera->viewMatrix, g.camera->projectionMatrix, lightOf(g)));

    bind(g.astronautTexture, render::kAstronautUnit);
    bind(g.satelliteTexture, render::kSatelliteUnit);
    bind(g.asteroidTexture, render::kAsteroidUnit);
    bind(g.skyboxTexture, render::kSkyboxUnit);
    bind(g.moonTexture, render::kMoonUnit);

    render::glState().apply(opaque(g));  // the objects, the astronaut and the sky
    drawWorldObjects(g, programs, tint);  // uploads the view with the placements

    programs.use(animation);
    if (!g.homeScreen && g.astronaut) {
        uploadSurface(animation, *g.astronaut, tint);  // the astronaut uploads its own matrix
        if (visible(g, *g.astronaut)) drawCounted(g, *g.astronaut);
    }

    // The sky lies behind everything, so it comes after the objects and the
    // astronaut: the depth test then spares it every pixel they cover.
    drawSky(g, programs, tint);

    // The best jump's ghost, translucent over the opaque world (GhostDraw.h).
    if (picture.ghost) {
        programs.use(animation);
        drawGhost(g, animation, *picture.ghost);
    }

    if (!g.nearGround) drawLensFlare(g, programs, tint);

    drawParticles(g, programs, tint);
    programs.use(texture);  // for the overlay
}

}  // namespace quorvel::app
