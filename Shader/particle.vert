// Particle program, vertex stage: the fountain in one draw, four instances
// (one per stream) of three corners per record, pulled from buffers by
// gl_VertexID and gl_InstanceID (effects/FountainRecords.h has the layout).
//
// A record is a particle's straight line: start, step per update and the
// update it starts at; the particle is start + n * step after n updates, the
// rules' position within a tiny tolerance. A record whose alive bit is clear
// is sent beyond the far plane, where nothing of it is drawn.
//
// Each particle is the right triangle (x, y, z), (x + 0.1, y, z + 0.1),
// (x + 0.1, y, z) in particle space, placed by the particle matrix through
// the very expression the texture program uses.
#version 330

uniform samplerBuffer fountainRecords;  // three RGBA texels a record
uniform usamplerBuffer fountainAlive;   // one bit a record
uniform int firstRecord;                // the window's first ring slot
uniform int fountainUpdates;            // the rules' updates, modulo 2^20

uniform mat4 modelMatrix;
#include "parts/view.glsl"

void main() {
    int slot = (firstRecord + gl_VertexID / 3) & (kRingSlots - 1);
    uint bits = texelFetch(fountainAlive, slot >> 5).r;
    if (((bits >> uint(slot & 31)) & 1u) == 0u) {
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
    vec4 a = texelFetch(fountainRecords, 3 * slot);
    vec4 b = texelFetch(fountainRecords, 3 * slot + 1);
    vec4 steps = texelFetch(fountainRecords, 3 * slot + 2);
    float n = float((fountainUpdates - int(a.w)) & (kUpdateWrap - 1));
    // Streams 2 and 3 go up in x, streams 3 and 4 up in z.
    bool xUp = gl_InstanceID == 1 || gl_InstanceID == 2;
    bool zUp = gl_InstanceID >= 2;
    vec3 position = vec3(xUp ? a.y + n * steps.y : a.x + n * steps.x,
                         a.z + n * b.z,
                         zUp ? b.y + n * steps.w : b.x + n * steps.z);
    int corner = gl_VertexID % 3;
    if (corner == 1) position = vec3(position.x + 0.1, position.y, position.z + 0.1);
    if (corner == 2) position.x = position.x + 0.1;
    vec4 world = modelMatrix * vec4(position, 1.0);
    gl_Position = projectionMatrix * viewMatrix * world;
}
