// The numbers the game's C++ and its shaders both depend on, handed to every
// program the game builds as #define lines of the same names
// (render/ShaderSource.h): the sizes of the arrays the shaders declare and
// the layouts of the buffers they read. Each number lives with the code
// that owns it; the shaders never spell it.
#pragma once

#include "render/ShaderSource.h"

namespace quorvel::app {

// kMaxPlacements, kMaxBones, kSkyboxFaces, kMostFlareElements,
// kOutlineCells, kRingSlots, kUpdateWrap, kParticleKeys, kAgeStepPerUpdate,
// kAgeLimit, kEmissionX, kEmissionZ.
const render::ShaderConstants& gameShaderConstants();

}  // namespace quorvel::app
