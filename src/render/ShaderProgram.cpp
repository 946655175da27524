/*
 * Builds a program in a fixed order: compile both stages, link them, list the uniforms and
 * attributes, then tie the shared blocks and set the fixed samplers. A failed compile or link ends
 * the process, so the later steps can rely on a linked program. The name lookups at the end search
 * the two tables filled on the way, and the uniform entries double as the record of what was last
 * uploaded.
 */
#include "render/ShaderProgram.h"

#include <cstring>
#include <vector>

#include "platform/Console.h"
#include "render/SharedUniforms.h"
#include "render/TextureSlots.h"

namespace quorvel::render {

namespace {

// The driver's log of a shader or a program, through the matching pair of
// queries.
template <typename GetParameter, typename GetLog>
std::string infoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    // The length GL reports includes the closing zero and is 0 when there is no log. The buffer
    // then still gets one zero byte, so the result is an empty string.
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(length > 0 ? length : 1, '\0');
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

std::string shaderLog(GLuint shader) { return infoLog(shader, glGetShaderiv, glGetShaderInfoLog); }

std::string programLog(GLuint program) { return infoLog(program, glGetProgramiv, glGetProgramInfoLog); }

}  // namespace

ShaderProgram::ShaderProgram(const std::string& vertexPath, const std::string& fragmentPath,
                             const ShaderConstants& constants) {
    program = glCreateProgram();
    if (program == 0) platform::exitWithStartupFailure("could not retrieve progra handle!");
    vertexShader = compile(GL_VERTEX_SHADER, vertexPath, constants);
    fragmentShader = compile(GL_FRAGMENT_SHADER, fragmentPath, constants);
    link(vertexPath, fragmentPath);
}

ShaderProgram::~ShaderProgram() {
    // Deleting the program detaches its shaders, so the two deletes after it can free them at
    // once; a shader still attached would only be marked for deletion.
    glDeleteProgram(program);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
}

GLuint ShaderProgram::compile(GLenum type, const std::string& path, const ShaderConstants& constants) {
    const ShaderSource source = assembleShaderSource(path, constants);
    // Empty text is how the assembly reports failure; failedPath may name an included part instead
    // of the stage's own file.
    if (source.text.empty())
        platform::exitWithStartupFailure("failed to open shader file\n" + source.failedPath + ": " + source.reason);

    const GLuint shader = glCreateShader(type);
    if (shader == 0) platform::exitWithStartupFailure("failed to create shader");

    // GL copies the text during glShaderSource, so the local source may go when this returns.
    const char* sources[] = {source.text.c_str()};
    glShaderSource(shader, 1, sources, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE && glIsShader(shader) == GL_TRUE) return shader;
    // With the parts a.glsl and b.glsl this becomes " (1 a.glsl, 2 b.glsl)", matching the numbers
    // in the log; a stage without parts adds nothing.
    std::string files;  // the log's source strings: 0 the file itself, then its parts
    for (std::size_t i = 1; i < source.files.size(); ++i)
        files += (i == 1 ? " (" : ", ") + std::to_string(i) + " " + source.files[i] + (i + 1 == source.files.size() ? ")" : "");
    platform::exitWithStartupFailure("failed to compile shader\n" + path + files + ": the driver's log follows\n" +
                                     shaderLog(shader));
}

void ShaderProgram::link(const std::string& vertexPath, const std::string& fragmentPath) {
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // The binding takes effect only at the next link, so it has to come before glLinkProgram.
    glBindFragDataLocation(program, 0, "fragColor");
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return readInterface();
    // The shaders stay alive: the process ends right after the message.
    platform::exitWithStartupFailure("failed to link shader program\n" + vertexPath + " and " + fragmentPath +
                                     ": the driver's log follows\n" + programLog(program));
}

namespace {

// GL names an array uniform "name[0]"; the game asks for it by "name".
std::string withoutFirstElement(std::string name) {
    const std::string suffix = "[0]";
    // "lights[0]" becomes "lights", while "lights[0].colour" keeps its index because only the end
    // of the name is tested.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}

}  // namespace

void ShaderProgram::readInterface() {
    GLint count = 0, longest = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    // The reported longest name counts its closing zero; the floor of 1 keeps the buffer usable
    // when the program has no active uniforms.
    std::vector<char> name(static_cast<std::size_t>(longest > 0 ? longest : 1) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), nullptr, &size, &type,
                           name.data());
        // Asked with the name exactly as GL gave it, before the table's copy loses its "[0]".
        const GLint location = glGetUniformLocation(program, name.data());
        if (location < 0) continue;  // a member of a uniform block
        Uniform entry;
        entry.name = withoutFirstElement(name.data());
        entry.location = location;
        entry.size = size;
        uniforms_.push_back(std::move(entry));
    }

    glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
    glGetProgramiv(program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &longest);
    name.assign(static_cast<std::size_t>(longest > 0 ? longest : 1) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), nullptr, &size, &type,
                          name.data());
        attributes_.push_back({name.data(), glGetAttribLocation(program, name.data())});
    }

    bindSharedBlocks(program);
    // Runs after the uniform loop because it finds the samplers in that table.
    setFixedSamplers();
}

// Done once here so that no draw sets them: with the program's own call
// where the driver has it, else through the program in use.
void ShaderProgram::setFixedSamplers() {
    for (const FixedSampler& fixed : kFixedSamplers) {
        Uniform* sampler = uniform(fixed.name);
        if (!sampler) continue;
        // GLEW leaves this function pointer null where the driver lacks the call. The other branch
        // changes the program in use and does not restore it.
        if (glProgramUniform1i) {
            glProgramUniform1i(program, sampler->location, fixed.unit);
        } else {
            glUseProgram(program);
            glUniform1i(sampler->location, fixed.unit);
        }
        const GLint unit = fixed.unit;  // recorded bit for bit, as Uniforms.h records ints
        // Unit 3 is stored as the bits of the integer 3, not as 3.0f. With known set as well, the
        // entry reads as already uploaded, so it has to match what GL was just given.
        std::memcpy(sampler->last.data(), &unit, sizeof unit);
        sampler->known = true;
    }
}

GLint ShaderProgram::attributeLocation(const char* name) const {
    for (const Attribute& attribute : attributes_)
        if (attribute.name == name) return attribute.location;
    return -1;
}

// The pointer leads into the vector itself, so writes through it update the record, even on a
// const program. It stays valid for the object's life because entries are added only during
// construction.
ShaderProgram::Uniform* ShaderProgram::uniform(const char* name) const {
    for (Uniform& entry : uniforms_)
        if (entry.name == name) return &entry;
    return nullptr;
}

GLint ShaderProgram::uniformLocation(const char* name) const {
    const Uniform* entry = uniform(name);
    return entry ? entry->location : -1;
}

}  // namespace quorvel::render
