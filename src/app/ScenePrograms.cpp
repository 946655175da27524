#include "app/ScenePrograms.h"

#include "render/ShaderProgram.h"

namespace quorvel::app {

namespace {
ScenePrograms programs;  // owns both programs
}

const ScenePrograms& prepareScenePrograms() {
    if (!programs.matte) programs.matte = new render::ShaderProgram("Shader/matte.vert", "Shader/matte.frag");
    if (!programs.particles)
        programs.particles = new render::ShaderProgram("Shader/particle.vert", "Shader/particle.frag");
    return programs;
}

void releaseScenePrograms() {
    delete programs.matte;
    delete programs.particles;
    programs = ScenePrograms();
}

}  // namespace quorvel::app
