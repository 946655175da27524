// Lit program, vertex stage: the texture program's vertex stage for the
// world objects, drawn as instances. Each instance reads its model matrix
// and normal matrix (worked out once per object by the render pass) from
// the "Placements" block, starting at "firstPlacement"; the eye comes from
// the "View" block, so nothing that is the same for every vertex of an
// object is worked out per vertex. The fragment stage is the texture
// program's own.
#version 330

// The texture program's locations: its meshes are drawn with this program.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;

#include "parts/view.glsl"

// As render/SharedUniforms.h lays out its PlacementRecord.
struct Placement {
    mat4 model;
    mat3 normal;
};
layout(std140) uniform Placements {
    Placement placements[kMaxPlacements];
};
uniform int firstPlacement;

out vec3 worldNormal;
out vec3 toEye;
out vec2 texCoord;

void main() {
    Placement placement = placements[firstPlacement + gl_InstanceID];
    vec4 world = placement.model * vec4(position, 1.0);
    worldNormal = placement.normal * normal;
    toEye = eyePosition - world.xyz;
    texCoord = uv;
    gl_Position = projectionMatrix * viewMatrix * world;
}
