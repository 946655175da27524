// The render pass's own programs beside the texture program, each drawing a
// part of the scene the texture program would draw, to the same picture, for
// less work per pixel or per vertex:
//   - matte: the flat quads whose material has no highlight (the sky box
//     faces and the lens-flare elements); their light is one value per face.
//   - particles: the fountain's triangles, which carry only their corners
//     and come out in one colour.
// Both take the uniforms of the texture program's contract by the same
// names, and the matte program reads meshes at the texture program's
// attribute locations, so any mesh of the texture program draws with it.
//
// Owned here: made at world setup (or at the first render pass that finds
// them missing), released at teardown with the rest of the world.
#pragma once

namespace quorvel::render {
class ShaderProgram;
}

namespace quorvel::app {

struct ScenePrograms {
    render::ShaderProgram* matte = nullptr;      // "Shader/matte.vert", "Shader/matte.frag"
    render::ShaderProgram* particles = nullptr;  // "Shader/particle.vert", "Shader/particle.frag"
};

// Compiles and links both programs unless they exist; a failure is a
// start-up failure like the texture program's.
const ScenePrograms& prepareScenePrograms();
// Deletes both (the context must be current); the next prepare makes them anew.
void releaseScenePrograms();

}  // namespace quorvel::app
