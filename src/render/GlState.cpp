/*
 * Each setting goes through the same steps: compare with the record in set_, call GL on a
 * difference, then write the record. apply() and the two clears share that record and each sets
 * the pieces it depends on, so they can follow one another in any order. clearRect() leaves the
 * scissor test on, and the next apply() or clearWindow() turns it off. A GL call made elsewhere on
 * these pieces leaves the record stale until forget() empties it.
 */
#include "render/GlState.h"

namespace quorvel::render {

namespace {

// Source factor first, then destination, the order glBlendFunc takes. With ConstantAlpha and an
// opacity of 0.25, a pixel becomes a quarter of the draw and three quarters of what was there.
std::array<GLenum, 2> factorsOf(Blend blend) {
    switch (blend) {
        case Blend::Add: return {GL_SRC_ALPHA, GL_ONE};
        case Blend::Alpha: return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        case Blend::ConstantAlpha: return {GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA};
        case Blend::Off: break;
    }
    return {GL_ONE, GL_ZERO};
}

template <typename T>
bool differs(const std::optional<T>& known, const T& wanted) {
    // An empty record differs from every value, false included, so the first use after forget()
    // reaches GL.
    return !known || *known != wanted;
}

}  // namespace

void GlState::enable(std::optional<bool>& known, GLenum capability, bool on) {
    if (!differs(known, on)) return;
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
    known = on;
}

void GlState::setDepthMask(bool on) {
    if (!differs(set_.depthMask, on)) return;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
    set_.depthMask = on;
}

void GlState::setClearColour(const ClearColour& colour) {
    const std::array<float, 4> rgba{colour.r, colour.g, colour.b, colour.a};
    if (!differs(set_.clearColour, rgba)) return;
    glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    set_.clearColour = rgba;
}

// The factors and the constant are left as they are while blending is off:
// the next draw that blends the same way then costs only the switch.
void GlState::apply(const RenderState& wanted) {
    enable(set_.blend, GL_BLEND, wanted.blend != Blend::Off);
    if (wanted.blend != Blend::Off) {
        const std::array<GLenum, 2> factors = factorsOf(wanted.blend);
        if (differs(set_.blendFactors, factors)) {
            glBlendFunc(factors[0], factors[1]);
            set_.blendFactors = factors;
        }
        // Compared apart from the factors: a fade from 0.5 to 0.4 costs one glBlendColor and no
        // glBlendFunc.
        if (wanted.blend == Blend::ConstantAlpha && differs(set_.blendAlpha, wanted.blendOpacity)) {
            glBlendColor(0, 0, 0, wanted.blendOpacity);
            set_.blendAlpha = wanted.blendOpacity;
        }
    }
    enable(set_.depthTest, GL_DEPTH_TEST, wanted.depthTest);
    setDepthMask(wanted.depthWrite);
    enable(set_.cullFace, GL_CULL_FACE, wanted.cull != Cull::None);
    if (wanted.cull != Cull::None) {
        const GLenum side = wanted.cull == Cull::Back ? GL_BACK : GL_FRONT;
        if (differs(set_.cullSide, side)) {
            glCullFace(side);
            set_.cullSide = side;
        }
    }
    const GLenum mode = wanted.wireframe ? GL_LINE : GL_FILL;
    if (differs(set_.polygonMode, mode)) {
        glPolygonMode(GL_FRONT_AND_BACK, mode);
        set_.polygonMode = mode;
    }
    if (wanted.pointSprites && differs(set_.pointSprites, true)) {
        // Sprite coordinates are a switch of their own in a compatibility
        // context; once on, both stay on (nothing else draws points).
        glEnable(GL_PROGRAM_POINT_SIZE);
        glEnable(GL_POINT_SPRITE);
        set_.pointSprites = true;
    }
    enable(set_.scissorTest, GL_SCISSOR_TEST, false);  // only clears use it
}

void GlState::clearWindow(const ClearColour& colour) {
    // glClear obeys both the scissor box and the depth mask. Without these two steps, a clear
    // after clearRect() would stay inside that rectangle, and one after a draw with depth writes
    // off would keep the old depths.
    enable(set_.scissorTest, GL_SCISSOR_TEST, false);
    setDepthMask(true);
    setClearColour(colour);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlState::clearRect(const PixelRect& rect, const ClearColour& colour) {
    // Leaves before any state changes; glScissor rejects negative sizes.
    if (rect.width <= 0 || rect.height <= 0) return;
    enable(set_.scissorTest, GL_SCISSOR_TEST, true);
    const std::array<int, 4> box{rect.x, rect.y, rect.width, rect.height};
    if (differs(set_.scissorBox, box)) {
        glScissor(box[0], box[1], box[2], box[3]);
        set_.scissorBox = box;
    }
    setClearColour(colour);
    glClear(GL_COLOR_BUFFER_BIT);
}

GlState& glState() {
    static GlState state;
    return state;
}

}  // namespace quorvel::render
