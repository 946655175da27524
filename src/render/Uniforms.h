// Uniform uploads by name, the way every drawing pass talks to the
// programs: each call finds the location in the program's table, filled once
// at link time (ShaderProgram.h), and sets it on the given program, which the
// caller has made current. A name the program does not use costs no GL call,
// and neither does a value the program already holds (the table records
// every upload made here, so uploads to a program go through these calls
// only).
//
// Matrices go up untransposed: Mat4 is already column-major.
#pragma once

#include "render/Math.h"
#include "render/ShaderProgram.h"

namespace quorvel::render {

// mat4, glUniformMatrix4fv with count 1.
void uploadMatrix(const ShaderProgram& program, const char* name, const Mat4& value);
// mat3, glUniformMatrix3fv with count 1, column-major (the lit program's
// normal matrix).
void uploadMatrix3(const ShaderProgram& program, const char* name, const float* columnMajorNine);
// mat4[count], glUniformMatrix4fv with count matrices (the bone palette).
void uploadMatrices(const ShaderProgram& program, const char* name, const Mat4* values, int count);
// vec3, glUniform3fv with count 1 (the light values).
void uploadVec3(const ShaderProgram& program, const char* name, const Vec3& value);
// vec4, glUniform4fv with count 1 (mSpecular).
void uploadVec4(const ShaderProgram& program, const char* name, const Vec4& value);
// vec4, glUniform4f from four values (mDiffuse and mAmbient after the red tint).
void uploadColor(const ShaderProgram& program, const char* name, float r, float g, float b, float a);
// float, glUniform1f (mShininess).
void uploadFloat(const ShaderProgram& program, const char* name, float value);
// vec2[count], glUniform2fv from 2 * count floats (the flare quad's corners).
void uploadVec2s(const ShaderProgram& program, const char* name, const float* values, int count);
// ivec4[count], glUniform4iv from 4 * count ints (the flare's table of runs).
void uploadIntVec4s(const ShaderProgram& program, const char* name, const int* values, int count);
// int or sampler, glUniform1i (colorTexture gets the texture unit number).
void uploadInt(const ShaderProgram& program, const char* name, int value);

}  // namespace quorvel::render
