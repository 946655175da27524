/*
 * Keeps one shared set of shader programs, built on first request and reused until released.
 */
#include "app/ScenePrograms.h"

#include "render/ShaderProgram.h"

namespace quorvel::app {

namespace {
ScenePrograms programs;  // owns the programs
}

const ScenePrograms& prepareScenePrograms() {
    if (!programs.matte) programs.matte = new render::ShaderProgram("Shader/matte.vert", "Shader/matte.frag");
    if (!programs.particles)
        programs.particles = new render::ShaderProgram("Shader/particle.vert", "Shader/particle.frag");
    if (!programs.lit) programs.lit = new render::ShaderProgram("Shader/lit.vert", "Shader/texture.frag");
    return programs;
}

void releaseScenePrograms() {
    delete programs.matte;
    delete programs.particles;
    delete programs.lit;
    // Clears the deleted pointers, so a second release deletes only nulls, which does nothing, and
    // prepare does not hand out dead programs.
    programs = ScenePrograms();
}

}  // namespace quorvel::app
