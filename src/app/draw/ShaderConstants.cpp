#include "app/draw/ShaderConstants.h"

#include "animation/SkeletonAnimator.h"
#include "effects/FlareBatch.h"
#include "effects/FlareOutline.h"
#include "effects/FountainRecords.h"
#include "render/SharedUniforms.h"
#include "scene/SkyboxPart.h"

namespace quorvel::app {

const render::ShaderConstants& gameShaderConstants() {
    static const render::ShaderConstants constants{
        {"kMaxPlacements", render::kMaxPlacements},          // Shader/lit.vert's "Placements" block
        {"kMaxBones", animation::kMaxBones},                 // the astronaut's bone palette
        {"kSkyboxFaces", scene::kSkyboxFaces},                      // the sky's face matrices
        {"kMostFlareElements", effects::kMostFlareElements},  // the flare's elements in one draw
        {"kOutlineCells", effects::kOutlineCells},           // the flare outlines' grid
        {"kRingSlots", effects::kRingSlots},                 // the fountain's record ring
        {"kUpdateWrap", effects::kUpdateWrap},               // the fountain's update counter wraps here
    };
    return constants;
}

}  // namespace quorvel::app
