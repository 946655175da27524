// ScreenRect: a rectangle of one colour laid over the window, in window
// pixels from the lower-left corner, blended over what is there by the
// colour's alpha (the panel behind a screen of text). One draw of four
// corners that the vertex stage makes from the rectangle, so nothing is
// uploaded but two uniforms.
//
// Owns its program ("Shader/rect.vert", "Shader/rect.frag") and an empty
// vertex array; the destructor deletes them, so it goes while the context
// lives.
#pragma once

#include <GL/glew.h>

#include <memory>

namespace quorvel::render {

class ShaderProgram;

struct WindowRect {
    float x0, y0, x1, y1;  // pixels; the right and top edges are excluded
};

class ScreenRect {
public:
    // Compiles the program (a start-up failure if it does not build).
    ScreenRect();
    ~ScreenRect();
    ScreenRect(const ScreenRect&) = delete;
    ScreenRect& operator=(const ScreenRect&) = delete;

    // Blends rgba over rect, without the depth test, filled whatever the
    // scene was drawn in. Leaves its program in use.
    void draw(const WindowRect& rect, const float (&rgba)[4], int windowWidth, int windowHeight);

private:
    std::unique_ptr<ShaderProgram> program_;
    GLuint vertexArray_ = 0;  // owned; no attributes
};

}  // namespace quorvel::render
