#include "app/draw/ShaderConstants.h"

#include "animation/SkeletonAnimator.h"
#include "effects/FlareBatch.h"
#include "effects/FlareOutline.h"
#include "effects/FountainRecords.h"
#include "render/SharedUniforms.h"
#include "scene/SkyboxPart.h"

namespace quorvel::app {

static_assert(effects::kEmissionPoint.x == static_cast<long long>(effects::kEmissionPoint.x) &&
                  effects::kEmissionPoint.z == static_cast<long long>(effects::kEmissionPoint.z),
              "the shaders get the emission point in whole particle units");

const render::ShaderConstants& gameShaderConstants() {
    static const render::ShaderConstants constants{
        {"kMaxPlacements", render::kMaxPlacements},          // Shader/lit.vert's "Placements" block
        {"kMaxBones", animation::kMaxBones},                 // the astronaut's bone palette
        {"kSkyboxFaces", scene::kSkyboxFaces},                      // the sky's face matrices
        {"kMostFlareElements", effects::kMostFlareElements},  // the flare's elements in one draw
        {"kOutlineCells", effects::kOutlineCells},           // the flare outlines' grid
        {"kRingSlots", effects::kRingSlots},                 // the fountain's record ring
        {"kUpdateWrap", effects::kUpdateWrap},               // the fountain's update counter wraps here
        {"kParticleKeys", effects::kParticleKeys},           // the fountain's particle keys
        {"kAgeStepPerUpdate", effects::kAgeStepPerUpdate},   // a fountain record's ageing per update
        {"kAgeLimit", effects::kAgeLimit},                   // a particle's last age
        {"kEmissionX", static_cast<long long>(effects::kEmissionPoint.x)},  // where the fountain rises,
        {"kEmissionZ", static_cast<long long>(effects::kEmissionPoint.z)},  // across its rise
    };
    return constants;
}

}  // namespace quorvel::app
