#include "render/Uniforms.h"

namespace quorvel::render {

namespace {
GLint locationOf(const ShaderProgram& program, const char* name) {
    return glGetUniformLocation(program.program, name);
}
}  // namespace

void uploadMatrix(const ShaderProgram& program, const char* name, const Mat4& value) {
    glUniformMatrix4fv(locationOf(program, name), 1, GL_FALSE, value.data());
}

void uploadMatrix3(const ShaderProgram& program, const char* name, const float* columnMajorNine) {
    glUniformMatrix3fv(locationOf(program, name), 1, GL_FALSE, columnMajorNine);
}

void uploadMatrices(const ShaderProgram& program, const char* name, const Mat4* values, int count) {
    static_assert(sizeof(Mat4) == 16 * sizeof(float), "matrices are uploaded back to back");
    glUniformMatrix4fv(locationOf(program, name), count, GL_FALSE, values[0].data());
}

void uploadVec3(const ShaderProgram& program, const char* name, const Vec3& value) {
    glUniform3fv(locationOf(program, name), 1, &value.x);
}

void uploadVec4(const ShaderProgram& program, const char* name, const Vec4& value) {
    glUniform4fv(locationOf(program, name), 1, &value.x);
}

void uploadColor(const ShaderProgram& program, const char* name, float r, float g, float b, float a) {
    glUniform4f(locationOf(program, name), r, g, b, a);
}

void uploadFloat(const ShaderProgram& program, const char* name, float value) {
    glUniform1f(locationOf(program, name), value);
}

void uploadInt(const ShaderProgram& program, const char* name, int value) {
    glUniform1i(locationOf(program, name), value);
}

}  // namespace quorvel::render
