// The owner of the GL state against a real context: it tells GL only what
// differs from what it set, what it sets is what GL then holds, and a run of
// draws handed their states through it gives the very picture the same
// draws give with every piece of state set by hand before each one.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <map>
#include <string>
#include <vector>

#include "glcount/GlCallCounter.h"
#include "RenderFixtures.h"
#include "render/GlState.h"
#include "render/ShaderProgram.h"
#include "render/Uniforms.h"
#include "support/Fixtures.h"

namespace quorvel::testing {
namespace {

using render::Blend;
using render::Cull;
using render::RenderState;

RenderState state(Blend blend, bool depthTest, bool depthWrite, Cull cull, bool wireframe, float opacity = 1) {
    RenderState s;
    s.blend = blend, s.blendOpacity = opacity;
    s.depthTest = depthTest, s.depthWrite = depthWrite;
    s.cull = cull, s.wireframe = wireframe;
    return s;
}

const RenderState kOpaque = render::opaqueState(false);
const RenderState kText = render::overlayState(Blend::Alpha, false);
const RenderState kFlare = render::overlayState(Blend::Add, false);
const RenderState kGhost = state(Blend::ConstantAlpha, true, false, Cull::Back, false, 0.35f);
const RenderState kSprites = render::spriteState(true, false);

// The state-changing calls of one stretch, by entry point.
using Calls = std::map<std::string, int>;
Calls stateCalls(const glcount::Counting& counter) {
    Calls calls;
    for (const char* name : {"glEnable", "glDisable", "glBlendFunc", "glBlendColor", "glDepthMask", "glCullFace",
                             "glPolygonMode", "glScissor", "glClearColor"})
        if (counter.calls(name) > 0) calls[name] = counter.calls(name);
    return calls;
}

TEST(GlStateTest, OnlyWhatDiffersFromWhatIsSetReachesGl) {
    const struct {
        const char* what;
        RenderState from, to;
        Calls calls;
    } cases[] = {
        {"the same state again", kOpaque, kOpaque, {}},
        {"wireframe on", kOpaque, render::opaqueState(true), {{"glPolygonMode", 1}}},
        {"the scene, then the text", kOpaque, kText, {{"glDisable", 1}, {"glEnable", 1}, {"glBlendFunc", 1}}},
        {"the text, then the flare: other factors only", kText, kFlare, {{"glBlendFunc", 1}}},
        {"the flare, then the fountain", kFlare, kSprites, {{"glEnable", 1}, {"glDepthMask", 1}}},
        {"the fountain, then the text", kSprites, kText, {{"glDisable", 1}, {"glDepthMask", 1}, {"glBlendFunc", 1}}},
        {"the fountain opaque", kFlare, render::spriteState(false, false), {{"glDisable", 1}, {"glEnable", 1}}},
        {"the scene, then the ghost",
         kOpaque,
         kGhost,
         {{"glEnable", 1}, {"glBlendFunc", 1}, {"glBlendColor", 1}, {"glDepthMask", 1}}},
        {"another opacity", kGhost, state(Blend::ConstantAlpha, true, false, Cull::Back, false, 0.5f),
         {{"glBlendColor", 1}}},
        {"no culling", kOpaque, state(Blend::Off, true, true, Cull::None, false), {{"glDisable", 1}}},
        {"front faces culled", kOpaque, state(Blend::Off, true, true, Cull::Front, false), {{"glCullFace", 1}}},
    };
    render::GlState& gl = render::glState();
    gl.apply(kSprites);  // point sprites on, as after the first frame
    for (const auto& c : cases) {
        gl.apply(c.from);
        glcount::Counting counter;
        gl.apply(c.to);
        EXPECT_EQ(stateCalls(counter), c.calls) << c.what;
        EXPECT_EQ(counter.counts().queries, 0) << c.what;
    }

    // Blending switched off keeps its factors: the flare's next frame costs
    // the switches only.
    gl.apply(kFlare);
    gl.apply(kOpaque);
    glcount::Counting counter;
    gl.apply(kFlare);
    EXPECT_EQ(stateCalls(counter), (Calls{{"glEnable", 1}, {"glDisable", 1}}));
}

// Points are sprites from the first draw that asks for them on (the
// program sizes them, the fragment stage reads where it is in them), and
// stay so: no other draw draws points, so none switches them off again.
TEST(GlStateTest, PointSpritesGoOnAtTheFirstDrawOfPointsAndStayOn) {
    render::GlState& gl = render::glState();
    gl.apply(kOpaque);
    glDisable(GL_PROGRAM_POINT_SIZE);
    glDisable(GL_POINT_SPRITE);
    gl.forget();
    gl.apply(kOpaque);
    EXPECT_FALSE(glIsEnabled(GL_PROGRAM_POINT_SIZE));
    {
        glcount::Counting counter;
        gl.apply(kSprites);
        EXPECT_EQ(counter.calls("glEnable"), 3) << "depth test, program point size, sprite coordinates";
    }
    EXPECT_TRUE(glIsEnabled(GL_PROGRAM_POINT_SIZE));
    EXPECT_TRUE(glIsEnabled(GL_POINT_SPRITE));
    gl.apply(kText);
    RenderState noPoints = kSprites;  // the same but for the points
    noPoints.pointSprites = false;
    gl.apply(noPoints);
    EXPECT_TRUE(glIsEnabled(GL_PROGRAM_POINT_SIZE));
    EXPECT_TRUE(glIsEnabled(GL_POINT_SPRITE));
    glcount::Counting counter;
    gl.apply(kSprites);
    EXPECT_EQ(stateCalls(counter), Calls{});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GlStateTest, ClearsSetUpOnlyWhatTheyNeedAndDrawsTurnTheScissorOff) {
    render::GlState& gl = render::glState();
    gl.apply(kOpaque);
    {
        glcount::Counting counter;
        gl.clearWindow({0.14f, 0.25f, 0.43f, 0});
        gl.clearWindow({0.14f, 0.25f, 0.43f, 0});
        EXPECT_EQ(stateCalls(counter), (Calls{{"glClearColor", 1}})) << "nothing else differs";
    }
    {
        glcount::Counting counter;
        gl.clearRect({10, 20, 30, 40}, {1, 0, 0, 1});
        gl.clearRect({10, 20, 30, 40}, {0, 1, 0, 1});
        gl.clearRect({10, 20, 0, 40}, {0, 0, 1, 1});  // empty: nothing at all
        EXPECT_EQ(stateCalls(counter), (Calls{{"glEnable", 1}, {"glScissor", 1}, {"glClearColor", 2}}));
    }
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    gl.apply(kOpaque);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "no draw is scissored";
    gl.apply(kGhost);  // depth writes off
    gl.clearWindow({0, 0, 0, 1});
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_TRUE(depthMask) << "a clear of the depth buffer writes depth";
}

// GL's own answers after each state of a run that visits every piece, from
// a context whose state was changed behind the owner's back.
TEST(GlStateTest, WhatItSetsIsWhatGlHolds) {
    render::GlState& gl = render::glState();
    gl.apply(kOpaque);
    glDisable(GL_DEPTH_TEST);  // behind its back ...
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    gl.forget();  // ... which is what forget() is for
    const RenderState run[] = {kOpaque,
                               kGhost,
                               kText,
                               render::overlayState(Blend::Off, true),
                               kFlare,
                               state(Blend::Alpha, true, false, Cull::Front, true),
                               state(Blend::ConstantAlpha, false, true, Cull::None, false, 0.75f),
                               kOpaque};
    for (size_t i = 0; i < std::size(run); ++i) {
        const RenderState& s = run[i];
        gl.apply(s);
        SCOPED_TRACE(::testing::Message() << "state " << i);
        EXPECT_EQ(glIsEnabled(GL_BLEND), s.blend != Blend::Off);
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), s.depthTest);
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE), s.cull != Cull::None);
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        GLboolean depthMask = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        EXPECT_EQ(depthMask == GL_TRUE, s.depthWrite);
        GLint polygonMode[2] = {};
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
        EXPECT_EQ(polygonMode[0], s.wireframe ? GL_LINE : GL_FILL);
        if (s.cull != Cull::None) {
            GLint side = 0;
            glGetIntegerv(GL_CULL_FACE_MODE, &side);
            EXPECT_EQ(side, s.cull == Cull::Back ? GL_BACK : GL_FRONT);
        }
        if (s.blend != Blend::Off) {
            GLint source = 0, destination = 0;
            glGetIntegerv(GL_BLEND_SRC_RGB, &source);
            glGetIntegerv(GL_BLEND_DST_RGB, &destination);
            const std::pair<GLint, GLint> factors =
                s.blend == Blend::Add     ? std::pair<GLint, GLint>{GL_SRC_ALPHA, GL_ONE}
                : s.blend == Blend::Alpha ? std::pair<GLint, GLint>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}
                                          : std::pair<GLint, GLint>{GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA};
            EXPECT_EQ(std::make_pair(source, destination), factors);
            if (s.blend == Blend::ConstantAlpha) {
                GLfloat constant[4] = {};
                glGetFloatv(GL_BLEND_COLOR, constant);
                EXPECT_EQ(constant[3], s.blendOpacity);
            }
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Coloured quads at a depth each, facing the viewer or turned away, drawn
// from a scratch program: the draws of a frame in miniature.
class QuadPainter {
public:
    QuadPainter() {
        const std::string vertex = scratch_.write("quad.vert", R"(#version 330
uniform vec4 rect;  // x0, y0, x1, y1 in clip space
uniform float depth;
uniform int turned;  // clockwise: the back face towards the viewer
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    if (turned != 0) corner = corner.yx;
    gl_Position = vec4(mix(rect.xy, rect.zw, corner), depth, 1.0);
}
)").string();
        const std::string fragment = scratch_.write("quad.frag", R"(#version 330
uniform vec4 colour;
out vec4 fragColor;
void main() { fragColor = colour; }
)").string();
        program_ = std::make_unique<render::ShaderProgram>(vertex, fragment);
        glGenVertexArrays(1, &vertexArray_);
    }
    ~QuadPainter() { glDeleteVertexArrays(1, &vertexArray_); }

    struct Quad {
        float x0, y0, x1, y1, depth;
        bool turned;
        float r, g, b, a;
    };
    void draw(const Quad& q) {
        glUseProgram(program_->program);
        const float rect[4] = {q.x0, q.y0, q.x1, q.y1};
        render::uploadColor(*program_, "rect", rect[0], rect[1], rect[2], rect[3]);
        render::uploadFloat(*program_, "depth", q.depth);
        render::uploadInt(*program_, "turned", q.turned ? 1 : 0);
        render::uploadColor(*program_, "colour", q.r, q.g, q.b, q.a);
        glBindVertexArray(vertexArray_);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
    }

private:
    ScratchDirectory scratch_;
    std::unique_ptr<render::ShaderProgram> program_;
    GLuint vertexArray_ = 0;
};

// The old way: every piece set by hand before the draw.
void setByHand(const RenderState& s) {
    if (s.blend == Blend::Off) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        if (s.blend == Blend::Add) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        if (s.blend == Blend::Alpha) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (s.blend == Blend::ConstantAlpha) {
            glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
            glBlendColor(0, 0, 0, s.blendOpacity);
        }
    }
    if (s.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.cull == Cull::None) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cull == Cull::Back ? GL_BACK : GL_FRONT);
    }
    glPolygonMode(GL_FRONT_AND_BACK, s.wireframe ? GL_LINE : GL_FILL);
}

TEST(GlStateTest, ARunOfDrawsGivesThePictureOfEveryPieceSetByHand) {
    constexpr int kSide = 64;
    OffscreenTarget target(kSide, kSide);
    QuadPainter painter;
    using Quad = QuadPainter::Quad;
    // The scene in depth, the ghost over it, a turned-away quad that only
    // an unculled draw shows, lines, the flare added, the text over all.
    const struct {
        RenderState state;
        Quad quad;
    } run[] = {
        {kOpaque, {-0.9f, -0.9f, 0.5f, 0.5f, 0.2f, false, 0.2f, 0.4f, 0.6f, 1}},
        {kOpaque, {-0.5f, -0.5f, 0.9f, 0.9f, 0.4f, false, 0.8f, 0.1f, 0.1f, 1}},  // partly behind
        {kOpaque, {-0.2f, -0.2f, 0.2f, 0.2f, -0.5f, true, 1, 1, 1, 1}},            // turned away: culled
        {kGhost, {-0.7f, -0.3f, 0.7f, 0.3f, 0.3f, false, 0.9f, 0.9f, 0.2f, 1}},
        {state(Blend::Off, true, true, Cull::None, false), {-0.3f, -0.8f, 0.0f, -0.4f, -0.2f, true, 0, 1, 0, 1}},
        {render::opaqueState(true), {0.1f, -0.9f, 0.8f, -0.2f, 0.1f, false, 1, 0.5f, 0, 1}},
        {kFlare, {-1, -1, 0.3f, 0.3f, 0.9f, false, 0.3f, 0.3f, 0.6f, 0.5f}},
        {kOpaque, {0.4f, 0.4f, 1, 1, 0.0f, false, 0.5f, 0.5f, 0.5f, 1}},
        {kText, {-0.6f, 0.6f, 0.6f, 0.8f, 0.9f, false, 1, 1, 1, 0.6f}},
    };
    const auto paint = [&](bool byHand) {
        render::glState().clearWindow({0.1f, 0.1f, 0.1f, 1});
        for (const auto& step : run) {
            if (byHand)
                setByHand(step.state);
            else
                render::glState().apply(step.state);
            painter.draw(step.quad);
        }
        return target.read();
    };
    const std::vector<unsigned char> byHand = paint(true);
    render::glState().forget();  // the hand set GL behind its back
    const std::vector<unsigned char> owned = paint(false);
    EXPECT_TRUE(owned == byHand);
    EXPECT_FALSE(byHand == std::vector<unsigned char>(byHand.size(), byHand[0])) << "something was drawn";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace quorvel::testing
