#include "app/draw/GhostDraw.h"

#include <GL/glew.h>
#include <assimp/scene.h>

#include "physics/ActorRules.h"
#include "scene/Astronaut.h"
#include "scene/Camera.h"
#include "render/GlState.h"
#include "render/ShaderProgram.h"
#include "render/Uniforms.h"
#include "app/draw/GhostHud.h"
#include "app/state/GameState.h"

namespace quorvel::app {

namespace {
// The share of the ghost's colour in its ambient and its diffuse light: in
// full light the two make the texture a little brighter than the colour.
constexpr float kGhostLight = 0.75f;
}  // namespace

void drawGhost(GameState& g, const render::ShaderProgram& program, const TrackPoint& point) {
    scene::Astronaut* astronaut = g.astronaut;
    if (!astronaut || astronaut->mesh.vertexArray == 0) return;
    const Vec3 origin(point.lateralOffset, point.verticalOffset, -point.diveDepth);
    const Mat4 model = physics::astronautModelMatrix(origin, point.turnDegrees);
    // Culled as the astronaut is: out of view, its marker shows where it is.
    const std::optional<render::BoundingBox> box = astronaut->cullingBoxAt(model);
    if (g.options.frustumCulling && g.camera && box &&
        g.camera->frustum.boxInFrustum(*box) == render::Frustum::Outside)
        return;
    // The shared animator takes the ghost's pose; the astronaut sets its own
    // again at its next draw.
    if (astronaut->animator)
        astronaut->animator->evaluateAnimation(scene::Astronaut::kTicksPerSecond, point.animationMs);
    render::uploadMatrix(program, "modelMatrix", model);
    // Lit in its own colour: the texture's light and shade, tinted.
    const TextColour c = kGhostColour;
    render::uploadColor(program, "mDiffuse", kGhostLight * c.r, kGhostLight * c.g, kGhostLight * c.b, 1);
    render::uploadColor(program, "mAmbient", kGhostLight * c.r, kGhostLight * c.g, kGhostLight * c.b, 1);

    render::RenderState translucent = render::opaqueState(g.options.wireframe);
    translucent.blend = render::Blend::ConstantAlpha;
    translucent.blendOpacity = kGhostOpacity;
    translucent.depthWrite = false;
    render::glState().apply(translucent);
    glBindVertexArray(astronaut->mesh.vertexArray);
    if (astronaut->scene && astronaut->scene->mRootNode) astronaut->uploadBoneMatrices(astronaut->scene->mRootNode);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(3 * astronaut->mesh.faceCount), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace quorvel::app
