// ShaderSource: the text a shader stage is compiled from, put together from
// its file the way engines build shader variants from one source:
//   - `#include "part.glsl"` on a line of its own is replaced by that file
//     (a path relative to the including file's folder). Each file goes in
//     once per stage, at its first include, so parts may include what they
//     need; an included file's own #version line is left out.
//   - The constants C++ and GLSL share (ShaderConstant) become #define
//     lines right after the #version line, so neither side copies a number
//     the other owns.
// `#line` directives keep the driver's messages pointing at the right line
// of the right file: source string 0 is the stage's own file, the included
// files are numbered from 1 in the order they first appear.
//
// Plain text work, no GL: files are read with the same checks as the stage's
// own file (a regular file, at most 1 MiB, all of them together too).
#pragma once

#include <string>
#include <vector>

namespace quorvel::render {

struct ShaderConstant {
    std::string name;  // as GLSL spells it: the C++ constant's name
    long long value;
};
using ShaderConstants = std::vector<ShaderConstant>;

// The #define lines of the constants, one a line, in their order.
std::string defineLines(const ShaderConstants& constants);

struct ShaderSource {
    std::string text;         // what the driver compiles; empty on failure
    std::vector<std::string> files;  // the files read, the stage's own first
    std::string failedPath;   // on failure: the file that could not be used
    std::string reason;       // and why
};

// The stage's whole source from the file at path.
ShaderSource assembleShaderSource(const std::string& path, const ShaderConstants& constants);

}  // namespace quorvel::render
