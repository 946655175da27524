// Uniform uploads by name, the way every drawing pass talks to the two
// programs: each call looks the location up on the given program (which the
// caller has made current) right before setting it. Names the program does
// not use have location -1, and GL ignores uploads to -1.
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
// int or sampler, glUniform1i (colorTexture gets the texture unit number).
void uploadInt(const ShaderProgram& program, const char* name, int value);

}  // namespace quorvel::render
