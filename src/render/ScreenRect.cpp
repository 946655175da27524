/*
 * Draws a pixel rectangle as one four-vertex strip. The constructor builds the program and the
 * vertex array once; each draw then passes the rectangle, window size and colour as uniforms.
 */
#include "render/ScreenRect.h"

#include "render/GlState.h"
#include "render/ShaderProgram.h"
#include "render/Uniforms.h"

namespace quorvel::render {

ScreenRect::ScreenRect() : program_(std::make_unique<ShaderProgram>("Shader/rect.vert", "Shader/rect.frag")) {
    glGenVertexArrays(1, &vertexArray_);
}

ScreenRect::~ScreenRect() { glDeleteVertexArrays(1, &vertexArray_); }

void ScreenRect::draw(const WindowRect& rect, const float (&rgba)[4], int windowWidth, int windowHeight) {
    glUseProgram(program_->program);
    // Two corners as x, y pairs: a rectangle from (10, 20) to (110, 60) goes up as 10, 20, 110,
    // 60.
    const float corners[4] = {rect.x0, rect.y0, rect.x1, rect.y1};
    const float window[2] = {static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
    uploadVec2s(*program_, "corners", corners, 2);
    uploadVec2s(*program_, "windowSize", window, 1);
    uploadColor(*program_, "colour", rgba[0], rgba[1], rgba[2], rgba[3]);
    glState().apply(overlayState(Blend::Alpha, false));
    // It feeds no attributes, but a core profile refuses to draw with no vertex array bound.
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

}  // namespace quorvel::render
