// ShaderProgram: one linked GLSL program built from a vertex and a fragment
// source file at start-up. The game's contract names two: the texture
// program (everything but the astronaut) and the animation program (the
// skinned astronaut); the render pass adds programs that draw parts of the
// texture program's share to the same picture for less work
// (app/world/ScenePrograms.h).
//
// The sources are read relative to the working directory, each stage put
// together from its file, the shared parts it includes and the constants
// the game hands over (ShaderSource.h). Any failure — a missing file or
// part, a shader that does not compile, a program that does not link — is
// a start-up failure: the message, a line naming the file and why (and the
// driver's log) go to the console and the process ends with status -1.
// There is no fallback program. "fragColor" is bound to colour output 0
// before linking.
//
// Right after linking, the program is asked once for every active uniform
// and attribute; the tables kept here answer every later question by name,
// so drawing never asks GL (a round trip on threaded drivers). The uniform
// blocks the game shares between programs are tied to their binding points
// then too (render/SharedUniforms.h), and the samplers that always read one
// unit get it (render/TextureSlots.h). The table also records the last value
// uploaded to each uniform through Uniforms.h, which skips an upload that
// would not change it: every upload to a program goes through Uniforms.h.
#pragma once

#include <GL/glew.h>

#include <array>
#include <string>
#include <vector>

#include "render/ShaderSource.h"

namespace quorvel::render {

class ShaderProgram {
public:
    // Vertex source first, fragment source second, each with its included
    // parts and the constants defined (ShaderSource.h). Returns linked or
    // not at all.
    ShaderProgram(const std::string& vertexPath, const std::string& fragmentPath,
                  const ShaderConstants& constants = {});
    // Deletes the program, then the vertex shader, then the fragment shader.
    ~ShaderProgram();

    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Location of a vertex attribute by name; -1 when the program has none.
    GLint attributeLocation(const char* name) const;
    // Location of a uniform outside any block by name (an array by its
    // name); -1 when the program has none or it lies in a block.
    GLint uniformLocation(const char* name) const;

    // One uniform of the table and the last value uploaded to it (up to one
    // mat4; larger arrays are never skipped).
    struct Uniform {
        std::string name;  // as GL names it, without a trailing "[0]"
        GLint location = -1;
        GLint size = 1;  // array elements
        bool known = false;  // false until the first upload through Uniforms.h
        std::array<float, 16> last{};
    };
    // The uniform of that name, or null when the program has none.
    Uniform* uniform(const char* name) const;

    // Owned by this object, released by the destructor; 0 until created.
    GLuint program = 0;
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;

private:
    struct Attribute {
        std::string name;
        GLint location = -1;
    };

    static GLuint compile(GLenum type, const std::string& path, const ShaderConstants& constants);
    void link(const std::string& vertexPath, const std::string& fragmentPath);
    void readInterface();
    void setFixedSamplers();

    std::vector<Attribute> attributes_;
    mutable std::vector<Uniform> uniforms_;  // the record of uploads changes with const programs
};

}  // namespace quorvel::render
