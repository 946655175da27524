// Particle program, vertex stage: the fountain in one draw of points, one a
// record, pulled from buffers by gl_VertexID (effects/FountainRecords.h has
// the layout).
//
// A record is a particle's straight line: start, step per update and the
// update it starts at; the particle is start + n * step after n updates, the
// rules' position within a tiny tolerance, and its age is the record's
// starting age plus kAgeStepPerUpdate a update. The four streams hold the
// same particles mirrored; each particle shows one of its four copies, the
// one its key picks, so the fountain keeps its four quadrants.
//
// The spray: a share of the particles, picked by their keys, is shown at
// all, and that share thins out as the fountain spreads. A shown sprite
// fades with its distance from the fountain's axis across its rise, as a
// share of the fountain's reach (the half-width in x of the box the
// particles fill, which they fill kTall times as far in z), and with its age
// towards the limit. A sprite whose fade is under kDropBelow is not drawn at
// all, and the alpha reaches nothing there, so sprites come and go without
// a jump. Not drawn (and so is a record whose alive bit is clear): sent
// beyond the far plane, where nothing of it is drawn. With transparency off
// a sprite is drawn opaque or not at all, kept as often as its fade says,
// by its key.
//
// The sprite is about kSpriteAcross particle units across, placed by the
// particle matrix through the very expression the texture program uses, and
// as large in pixels as that size is at its depth (two pixels at the
// least); fainter sprites are smaller. Its colour is the texture program's for a surface facing the
// light: texel (0, 0) of the sprite image times the light at diffuse factor
// 1, the material the render pass uploaded last (the fountain inherits it,
// red tint included).
#version 330

uniform samplerBuffer fountainRecords;  // three RGBA texels a record
uniform usamplerBuffer fountainAlive;   // one bit a record
uniform sampler2D colorTexture;
// The window's first ring slot, the rules' updates modulo 2^20, the
// fountain's reach and the window's height in pixels.
uniform vec4 fountainFrame;
uniform int blended;  // transparency on: sprites added by their alpha

uniform mat4 modelMatrix;
#include "parts/light.glsl"

flat out vec4 sprite;  // lit colour and alpha

const float kSpriteAcross = 0.5;
const float kPeakAlpha = 0.55;
// The share of the particles shown while the fountain reaches no further
// than kFullReach particle units; beyond, the share falls in step.
const float kShown = 0.25, kFullReach = 40.0;
// Across the fountain, as shares of its reach: no fade up to kEdgeFadeFrom,
// all faded at kEdgeGone.
const float kEdgeFadeFrom = 0.15, kEdgeGone = 0.85, kTall = 2.5;
// The age, as a share of the limit, from which a sprite fades out.
const float kAgeFadeFrom = 0.6;
const float kDropBelow = 0.25;

void drop() {
    gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
    gl_PointSize = 1.0;
    sprite = vec4(0.0);
}

void main() {
    int slot = (int(fountainFrame.x) + gl_VertexID) & (kRingSlots - 1);
    uint bits = texelFetch(fountainAlive, slot >> 5).r;
    if (((bits >> uint(slot & 31)) & 1u) == 0u) {
        drop();
        return;
    }
    vec4 a = texelFetch(fountainRecords, 3 * slot);
    vec4 b = texelFetch(fountainRecords, 3 * slot + 1);
    vec4 steps = texelFetch(fountainRecords, 3 * slot + 2);
    float n = float((int(fountainFrame.y) - int(a.w)) & (kUpdateWrap - 1));
    int look = int(b.w);
    int key = look & (kParticleKeys - 1);
    float age = float(look / kParticleKeys) + n * float(kAgeStepPerUpdate);

    // The key's two low bits pick the stream, the rest a share: the
    // particle is shown while its share is under the fountain's, and drawn
    // opaque while it is under the sprite's fade too.
    float reach = max(fountainFrame.z, 1.0);
    float share = float(key >> 2) / float(kParticleKeys >> 2);
    float shown = kShown * min(1.0, kFullReach / reach);
    if (share >= shown) {
        drop();
        return;
    }

    // Streams 2 and 3 go up in x, streams 3 and 4 up in z.
    int stream = key & 3;
    bool xUp = stream == 1 || stream == 2;
    bool zUp = stream >= 2;
    vec3 position = vec3(xUp ? a.y + n * steps.y : a.x + n * steps.x,
                         a.z + n * b.z,
                         zUp ? b.y + n * steps.w : b.x + n * steps.z);

    vec2 off = (position.xz - vec2(kEmissionX, kEmissionZ)) / reach;
    float across = length(vec2(off.x, off.y / kTall));
    float fade = (1.0 - smoothstep(kEdgeFadeFrom, kEdgeGone, across)) *
                 (1.0 - smoothstep(kAgeFadeFrom, 1.0, age / float(kAgeLimit)));
    float strength = (fade - kDropBelow) / (1.0 - kDropBelow);
    if (strength <= 0.0 || (blended == 0 && strength <= share / shown)) {
        drop();
        return;
    }

    vec4 world = modelMatrix * vec4(position, 1.0);
    gl_Position = projectionMatrix * viewMatrix * world;
    // Pixels a particle unit spans at depth w = 1.
    float unitPixels = length(modelMatrix[0].xyz) * projectionMatrix[1][1] * 0.5 * fountainFrame.w;
    // Two pixels at the least: the pixel nearest the centre is then always
    // well inside the round spot.
    gl_PointSize = max(mix(0.6, 1.0, strength) * kSpriteAcross * unitPixels / gl_Position.w, 2.0);
    vec4 texel = texture(colorTexture, vec2(0.0));
    sprite = vec4(clamp(texel.rgb * surfaceLight(1.0), 0.0, 1.0), blended != 0 ? kPeakAlpha * strength * texel.a : 1.0);
}
