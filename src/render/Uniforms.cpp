/*
 * Sends uniform values to GL only when they differ from the last ones recorded. Each upload
 * function passes its value and component count to changing, which looks up the name, compares,
 * records the value and returns the entry; a null return skips the GL call. Because the value is
 * recorded before the GL call, an upload made while another program is current would leave the
 * record claiming a value its program never received.
 */
#include "render/Uniforms.h"

#include <cstring>

namespace quorvel::render {

namespace {

// The program's entry for name when the upload of `count` floats (or ints,
// bit for bit) would change what the program holds; null when the program
// has no such uniform or holds that value already. The entry then records
// the value as uploaded.
ShaderProgram::Uniform* changing(const ShaderProgram& program, const char* name, const void* value, std::size_t count) {
    ShaderProgram::Uniform* entry = program.uniform(name);
    if (!entry) return nullptr;
    // Has to precede the copy below, which would otherwise write past the end of last.
    if (count > entry->last.size()) return entry;  // too large to remember: always uploaded
    const std::size_t bytes = count * sizeof(float);
    // Compares bits, not numbers: 0.0 and -0.0 count as different and are uploaded, while a NaN
    // with the same bits is skipped. A shorter array is compared by its prefix alone, which
    // matches GL, where elements past count keep their values.
    if (entry->known && std::memcmp(entry->last.data(), value, bytes) == 0) return nullptr;
    std::memcpy(entry->last.data(), value, bytes);
    entry->known = true;
    return entry;
}

}  // namespace

void uploadMatrix(const ShaderProgram& program, const char* name, const Mat4& value) {
    if (auto* u = changing(program, name, value.data(), 16)) glUniformMatrix4fv(u->location, 1, GL_FALSE, value.data());
}

void uploadMatrix3(const ShaderProgram& program, const char* name, const float* columnMajorNine) {
    if (auto* u = changing(program, name, columnMajorNine, 9)) glUniformMatrix3fv(u->location, 1, GL_FALSE, columnMajorNine);
}

void uploadMatrices(const ShaderProgram& program, const char* name, const Mat4* values, int count) {
    // One pointer to the first matrix serves the whole array, so padding inside Mat4 would shift
    // every matrix after the first; a count of 2 is compared and sent as 32 floats.
    static_assert(sizeof(Mat4) == 16 * sizeof(float), "matrices are uploaded back to back");
    if (auto* u = changing(program, name, values[0].data(), 16 * static_cast<std::size_t>(count)))
        glUniformMatrix4fv(u->location, count, GL_FALSE, values[0].data());
}

void uploadVec3(const ShaderProgram& program, const char* name, const Vec3& value) {
    if (auto* u = changing(program, name, &value.x, 3)) glUniform3fv(u->location, 1, &value.x);
}

void uploadVec4(const ShaderProgram& program, const char* name, const Vec4& value) {
    if (auto* u = changing(program, name, &value.x, 4)) glUniform4fv(u->location, 1, &value.x);
}

void uploadColor(const ShaderProgram& program, const char* name, float r, float g, float b, float a) {
    // Gathered into an array so that changing can compare the four values as one block.
    const float value[4] = {r, g, b, a};
    if (auto* u = changing(program, name, value, 4)) glUniform4f(u->location, r, g, b, a);
}

void uploadFloat(const ShaderProgram& program, const char* name, float value) {
    if (auto* u = changing(program, name, &value, 1)) glUniform1f(u->location, value);
}

void uploadVec2s(const ShaderProgram& program, const char* name, const float* values, int count) {
    if (auto* u = changing(program, name, values, 2 * static_cast<std::size_t>(count)))
        glUniform2fv(u->location, count, values);
}

void uploadIntVec4s(const ShaderProgram& program, const char* name, const int* values, int count) {
    static_assert(sizeof(int) == sizeof(float), "ints are recorded bit for bit");
    if (auto* u = changing(program, name, values, 4 * static_cast<std::size_t>(count)))
        glUniform4iv(u->location, count, values);
}

void uploadInt(const ShaderProgram& program, const char* name, int value) {
    static_assert(sizeof(int) == sizeof(float), "ints are recorded bit for bit");
    if (auto* u = changing(program, name, &value, 1)) glUniform1i(u->location, value);
}

}  // namespace quorvel::render
