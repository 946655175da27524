// RenderState: the fixed-function state one draw asks for, as one value:
// how it blends, whether it tests and writes depth, which faces it culls,
// whether polygons are filled or drawn as their edges, and whether points
// are sprites. A draw hands the
// whole value to the GL state's owner (GlState.h) right before it draws;
// the owner changes only what differs from what is set, so no pass has to
// know what the one before it left, and none puts anything back.
#pragma once

#include <cstdint>

namespace quorvel::render {

enum class Blend : std::uint8_t {
    Off,
    Add,            // source times its alpha, added: dark texels add nothing (the flare, the phase images)
    Alpha,          // source over destination by the source's alpha (text, backdrops)
    ConstantAlpha,  // source over destination by blendOpacity, whatever the texels say (the ghost)
};

enum class Cull : std::uint8_t { None, Back, Front };

struct RenderState {
    Blend blend = Blend::Off;
    float blendOpacity = 1;  // the constant alpha of Blend::ConstantAlpha; unused otherwise
    bool depthTest = true;   // the default test (less), never changed
    bool depthWrite = true;
    Cull cull = Cull::Back;  // counter-clockwise faces are the front ones, GL's default
    bool wireframe = false;  // polygons drawn as their edges
    // Points as square sprites that the vertex stage sizes (gl_PointSize)
    // and the fragment stage shapes (gl_PointCoord). Only the fountain draws
    // points, so a draw that does not ask for it leaves it as it is.
    bool pointSprites = false;

    bool operator==(const RenderState& o) const {
        return blend == o.blend && (blend != Blend::ConstantAlpha || blendOpacity == o.blendOpacity) &&
               depthTest == o.depthTest && depthWrite == o.depthWrite && cull == o.cull &&
               wireframe == o.wireframe && pointSprites == o.pointSprites;
    }
    bool operator!=(const RenderState& o) const { return !(*this == o); }
};

// Opaque geometry in the depth buffer: the scene's objects and sky.
inline RenderState opaqueState(bool wireframe) {
    RenderState s;
    s.wireframe = wireframe;
    return s;
}

// Point sprites behind the depth test: added by their alpha without
// writing depth, so that they need no order (the fountain with transparency
// on), or opaque like the scene's objects (transparency off).
inline RenderState spriteState(bool blended, bool wireframe) {
    RenderState s = opaqueState(wireframe);
    s.pointSprites = true;
    if (blended) {
        s.blend = Blend::Add;
        s.depthWrite = false;
    }
    return s;
}

// Drawn over what is there, without the depth test: the flare and the
// overlay's images (added when blended), the HUD's text and backdrops
// (alpha over).
inline RenderState overlayState(Blend blend, bool wireframe) {
    RenderState s;
    s.blend = blend;
    s.depthTest = false;
    s.wireframe = wireframe;
    return s;
}

}  // namespace quorvel::render
