// ScreenPointer: a teardrop laid over the window that points with its tip,
// in window pixels from the lower-left corner: a round body drawn out to a
// point, which reads as pointing whichever way it is turned (an arrowhead
// turned at a slant reads as pointing along its longest side). A fill of
// one colour on a rim of another, so it reads over anything (the sun, the
// bright Earth, black space), blended over what is there by their alphas.
//
// One draw: the rim's fan of triangles, then the fill's over it, their
// corners picked by the vertex stage from the shape handed over once and
// placed from the pointer's centre, direction and length, so a frame
// uploads nothing but a few uniforms.
//
// Owns its program ("Shader/pointer.vert", "Shader/pointer.frag") and an
// empty vertex array; the destructor deletes them, so it goes while the
// context lives.
#pragma once

#include <GL/glew.h>

#include <memory>

namespace quorvel::render {

class ShaderProgram;

// The corners of the teardrop's outline: the tip and its round back.
constexpr int kPointerCorners = 14;

struct PointerPlace {
    float x, y;    // the centre, pixels from the lower-left corner
    float dx, dy;  // where the tip points: a unit vector, y up
    float length;  // pixels from the back to the tip, without the rim
};

class ScreenPointer {
public:
    // Compiles the program (a start-up failure if it does not build) and
    // hands it the shape.
    ScreenPointer();
    ~ScreenPointer();
    ScreenPointer(const ScreenPointer&) = delete;
    ScreenPointer& operator=(const ScreenPointer&) = delete;

    // Blends the rim and the fill over the window, without the depth test,
    // filled whatever the scene was drawn in. Leaves its program in use.
    void draw(const PointerPlace& place, const float (&fill)[4], const float (&rim)[4], int windowWidth,
              int windowHeight);

    // How far from the centre the pointer reaches, rim included, in
    // lengths: every pixel it colours lies within reach() * length of the
    // centre.
    static float reach();
    // Where the tip is, in lengths from the centre along the direction.
    static float tip();

private:
    std::unique_ptr<ShaderProgram> program_;
    GLuint vertexArray_ = 0;  // owned; no attributes
};

}  // namespace quorvel::render
