// The render pass's own programs beside the texture program, each drawing a
// part of the scene the texture program would draw, to the same picture, for
// less work per pixel or per vertex:
//   - matte: the flat quads whose material has no highlight (the sky box
//     faces and the lens-flare elements); their light is one value per face.
//   - particles: the fountain's sprites, points that the vertex stage
//     places and sizes from the fountain's records, soft round spots of
//     one colour.
//   - sky: the matte program's work for the six sky box faces at once, one
//     instance per face, each placed by its face's matrix ("faceMatrices").
//   - flare: the matte program's work for every lens-flare element at once,
//     each as the outline of its sprite's visible texels (effects/FlareBatch.h).
//   - lit: the world objects, lit per pixel exactly as by the texture
//     program, drawn as instances: each reads its model matrix and normal
//     matrix (render/DrawConstants.h) from the shared "Placements" block
//     at "firstPlacement" plus its instance number, and the eye from the
//     shared "View" block (render/SharedUniforms.h).
// All are built from the same shared parts (Shader/parts/: the "View"
// block, the material, the light, the normal matrix) and the game's shared
// constants (ShaderConstants.h); they take the material uniforms of the
// texture program's contract by the same names and read the camera and the
// light from the "View" block. The matte and lit programs read meshes at
// the texture program's attribute locations, so any mesh of the texture
// program draws with them.
//
// Owned by the resource cache (keyed by their files): asked for at world
// setup and forgotten here at teardown; the cache keeps them for the next
// round.
#pragma once

namespace quorvel::render {
class ShaderProgram;
}

namespace quorvel::app {

struct ScenePrograms {
    render::ShaderProgram* matte = nullptr;      // "Shader/matte.vert", "Shader/matte.frag"
    render::ShaderProgram* particles = nullptr;  // "Shader/particle.vert", "Shader/particle.frag"
    render::ShaderProgram* sky = nullptr;        // "Shader/sky.vert", "Shader/matte.frag"
    render::ShaderProgram* flare = nullptr;      // "Shader/flare.vert", "Shader/flare.frag"
    render::ShaderProgram* lit = nullptr;        // "Shader/lit.vert", "Shader/texture.frag"
};

// Compiles and links the programs unless they exist, and makes the shared
// uniform buffer; a failure is a start-up failure like the texture
// program's.
const ScenePrograms& prepareScenePrograms();
// What the last prepare made (nothing before it, or after release).
const ScenePrograms& preparedScenePrograms();
// Forgets them; the next prepare asks the cache again.
void releaseScenePrograms();

}  // namespace quorvel::app
