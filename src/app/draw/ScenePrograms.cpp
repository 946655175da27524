/*
 * Fetches the render pass's programs from the resource cache and keeps borrowed pointers to them.
 * Prepare has to run before the render pass, which returns without drawing while the lit program
 * is null.
 */
#include "app/draw/ScenePrograms.h"

#include "app/draw/ShaderConstants.h"
#include "render/ResourceCache.h"
#include "render/SharedUniforms.h"

namespace quorvel::app {

namespace {
ScenePrograms programs;  // the resource cache owns them
}

const ScenePrograms& prepareScenePrograms() {
    render::ResourceCache& cache = render::resources();
    const render::ShaderConstants& constants = gameShaderConstants();
    // Each pointer is tested by itself, so a repeated prepare asks the cache only for those still
    // null.
    if (!programs.matte) programs.matte = cache.program("Shader/matte.vert", "Shader/matte.frag", constants);
    if (!programs.particles)
        programs.particles = cache.program("Shader/particle.vert", "Shader/particle.frag", constants);
    if (!programs.sky) programs.sky = cache.program("Shader/sky.vert", "Shader/matte.frag", constants);
    if (!programs.flare) programs.flare = cache.program("Shader/flare.vert", "Shader/flare.frag", constants);
    if (!programs.lit) programs.lit = cache.program("Shader/lit.vert", "Shader/texture.frag", constants);
    render::sharedUniforms().prepare();  // asks GL once, before any frame
    return programs;
}

const ScenePrograms& preparedScenePrograms() { return programs; }

// Deletes nothing; references returned earlier name this same object and now read null pointers.
void releaseScenePrograms() { programs = ScenePrograms(); }

}  // namespace quorvel::app
