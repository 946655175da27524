#include "render/ShaderProgram.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/Console.h"

namespace quorvel::render {

namespace {

// The driver's log of a shader or a program, through the matching pair of
// queries.
template <typename GetParameter, typename GetLog>
std::string infoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(length > 0 ? length : 1, '\0');
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

std::string shaderLog(GLuint shader) { return infoLog(shader, glGetShaderiv, glGetShaderInfoLog); }

std::string programLog(GLuint program) { return infoLog(program, glGetProgramiv, glGetProgramInfoLog); }

}  // namespace

ShaderProgram::ShaderProgram(const std::string& vertexPath, const std::string& fragmentPath) {
    program = glCreateProgram();
    if (program == 0) platform::exitWithStartupFailure("could not retrieve progra handle!");
    vertexShader = compile(GL_VERTEX_SHADER, vertexPath);
    fragmentShader = compile(GL_FRAGMENT_SHADER, fragmentPath);
    link();
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
}

GLuint ShaderProgram::compile(GLenum type, const std::string& path) {
    std::ifstream file(path);
    if (!file.is_open()) platform::exitWithStartupFailure("failed to open shader file");
    std::ostringstream text;
    text << file.rdbuf();
    file.close();
    const std::string source = text.str();

    const GLuint shader = glCreateShader(type);
    if (shader == 0) platform::exitWithStartupFailure("failed to create shader");

    const char* sources[] = {source.c_str()};
    glShaderSource(shader, 1, sources, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE && glIsShader(shader) == GL_TRUE) return shader;
    platform::exitWithStartupFailure("failed to compile shader\n" + shaderLog(shader));
}

void ShaderProgram::link() {
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glBindFragDataLocation(program, 0, "fragColor");
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return;
    // The shaders stay alive: the process ends right after the message.
    platform::exitWithStartupFailure("failed to link shader program\n" + programLog(program));
}

}  // namespace quorvel::render
