// GlState: the one owner of the fixed-function state of the frame's
// context: blending (on, factors, constant), the depth test and depth
// writes, face culling (on, which face), the polygon mode, the scissor
// test and box, and the clear colour. Nothing else in the game calls
// glEnable, glDisable, glBlendFunc, glBlendColor, glDepthMask, glCullFace,
// glPolygonMode, glScissor or glClearColor.
//
// It keeps what it has set and tells GL only what differs, in the manner of
// Doom 3's GL_State(bits): a draw hands apply() the whole RenderState it
// needs and draws; clears go through clearWindow() and clearRect(), which
// set up what a clear depends on (the scissor, depth writes). It never asks
// GL: a piece it has not set yet, in a new context or after forget(), is
// set at its first use.
//
// One per process, for the context current on the GL thread (the Earth
// worker's context draws nothing).
#pragma once

#include <GL/glew.h>

#include <array>
#include <optional>

#include "render/RenderState.h"

namespace quorvel::render {

struct ClearColour {
    float r, g, b, a;
};

// A rectangle of window pixels from the lower-left corner.
struct PixelRect {
    int x, y, width, height;
};

class GlState {
public:
    // Puts GL in the state the next draw asks for.
    void apply(const RenderState& wanted);
    // Clears colour and depth of the whole window.
    void clearWindow(const ClearColour& colour);
    // Clears the colour of one rectangle of the window (nothing when empty).
    void clearRect(const PixelRect& rect, const ClearColour& colour);
    // Takes nothing as set: for a new context, or after something outside
    // the game changed the state (a test's own GL calls).
    void forget() { set_ = Pieces(); }

private:
    // What GL holds, as far as this object set it; empty: not known.
    struct Pieces {
        std::optional<bool> blend, depthTest, depthMask, cullFace, scissorTest, pointSprites;
        std::optional<std::array<GLenum, 2>> blendFactors;
        std::optional<float> blendAlpha;
        std::optional<GLenum> cullSide, polygonMode;
        std::optional<std::array<int, 4>> scissorBox;
        std::optional<std::array<float, 4>> clearColour;
    };

    void enable(std::optional<bool>& known, GLenum capability, bool on);
    void setDepthMask(bool on);
    void setClearColour(const ClearColour& colour);

    Pieces set_;
};

// The game's one owner, used on the GL thread.
GlState& glState();

}  // namespace quorvel::render
