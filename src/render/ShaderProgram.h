// ShaderProgram: one linked GLSL program built from a vertex and a fragment
// source file at start-up. The game's contract names two: the texture
// program (everything but the astronaut) and the animation program (the
// skinned astronaut); the render pass adds programs that draw parts of the
// texture program's share to the same picture for less work
// (app/ScenePrograms.h).
//
// The sources are read relative to the working directory. Any failure —
// missing file, shader that does not compile, program that does not link —
// is a start-up failure: the message, a line naming the file and why (and
// the driver's log) go to the console and the process ends with status -1. There is no fallback program.
// "fragColor" is bound to colour output 0 before linking; attribute and
// uniform locations are asked of the linked program by name (Uniforms.h).
#pragma once

#include <GL/glew.h>

#include <string>

namespace quorvel::render {

class ShaderProgram {
public:
    // Vertex source first, fragment source second. Returns linked or not at all.
    ShaderProgram(const std::string& vertexPath, const std::string& fragmentPath);
    // Deletes the program, then the vertex shader, then the fragment shader.
    ~ShaderProgram();

    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Location of a vertex attribute by name; -1 when the program has none.
    GLint attributeLocation(const char* name) const { return glGetAttribLocation(program, name); }

    // Owned by this object, released by the destructor; 0 until created.
    GLuint program = 0;
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;

private:
    static GLuint compile(GLenum type, const std::string& path);
    void link(const std::string& vertexPath, const std::string& fragmentPath);
};

}  // namespace quorvel::render
