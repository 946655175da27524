/*
 * Counts GL calls by routing them through wrappers that note the call's name and then hand it on
 * to the real function. A living GlCallCounter is reached through one global pointer, and its
 * name-to-count map is what calls(), queries() and draws() read. Functions loaded by GLEW are
 * wrapped only while a counter lives, by exchanging GLEW's pointers. Functions linked directly are
 * replaced for the whole process and merely pass calls on while no counter is active. A counter
 * needs GLEW initialised first, and only one may live at a time.
 */
#include "GlCallCounter.h"

#include <dlfcn.h>

namespace quorvel::testing {

namespace counting {

// Null while no counter lives. It points at the counter without owning it, and the wrappers share
// it, so counting belongs to one thread at a time.
GlCallCounter* active = nullptr;

// A name seen for the first time enters the map as 0 and is raised to 1, so names need no
// registration. Without an active counter the call leaves no trace.
void note(const char* name) {
    if (active) ++active->byName[name];
}

// libGL's own entry point behind a definition here.
template <typename Function>
Function next(const char* name) {
    // RTLD_NEXT starts the search after the object holding this code. An ordinary lookup could
    // find the wrapper defined below, which would then call itself without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace counting

namespace {

using counting::active;
using counting::note;

// The GLEW pointers swapped while counting, with the originals.
PFNGLGETUNIFORMLOCATIONPROC getUniformLocation;
PFNGLGETATTRIBLOCATIONPROC getAttribLocation;
PFNGLGETPROGRAMIVPROC getProgramiv;
PFNGLGETUNIFORMBLOCKINDEXPROC getUniformBlockIndex;
PFNGLGETSAMPLERPARAMETERIVPROC getSamplerParameteriv;
PFNGLDRAWELEMENTSINSTANCEDPROC drawElementsInstanced;
PFNGLDRAWARRAYSINSTANCEDPROC drawArraysInstanced;
PFNGLACTIVETEXTUREPROC activeTexture;
PFNGLBINDSAMPLERPROC bindSampler;
PFNGLUNIFORM4FPROC uniform4f;
PFNGLUNIFORM1IPROC uniform1i;
PFNGLBUFFERSUBDATAPROC bufferSubData;

GLint GLAPIENTRY countedGetUniformLocation(GLuint program, const GLchar* name) {
    note("glGetUniformLocation");
    return getUniformLocation(program, name);
}
GLint GLAPIENTRY countedGetAttribLocation(GLuint program, const GLchar* name) {
    note("glGetAttribLocation");
    return getAttribLocation(program, name);
}
void GLAPIENTRY countedGetProgramiv(GLuint program, GLenum pname, GLint* value) {
    note("glGetProgramiv");
    getProgramiv(program, pname, value);
}
GLuint GLAPIENTRY countedGetUniformBlockIndex(GLuint program, const GLchar* name) {
    note("glGetUniformBlockIndex");
    return getUniformBlockIndex(program, name);
}
void GLAPIENTRY countedGetSamplerParameteriv(GLuint sampler, GLenum pname, GLint* value) {
    note("glGetSamplerParameteriv");
    getSamplerParameteriv(sampler, pname, value);
}
void GLAPIENTRY countedDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                           GLsizei instances) {
    note("glDrawElementsInstanced");
    // One call raises the name's count by 1 but adds its whole instance number here: a call with
    // 50 instances counts as one draw and 50 instances.
    if (active) active->instances += instances;
    drawElementsInstanced(mode, count, type, indices, instances);
}
void GLAPIENTRY countedDrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
    note("glDrawArraysInstanced");
    if (active) active->instances += instances;
    drawArraysInstanced(mode, first, count, instances);
}
void GLAPIENTRY countedActiveTexture(GLenum unit) {
    note("glActiveTexture");
    activeTexture(unit);
}
void GLAPIENTRY countedBindSampler(GLuint unit, GLuint sampler) {
    note("glBindSampler");
    bindSampler(unit, sampler);
}
void GLAPIENTRY countedUniform4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    note("glUniform4f");
    uniform4f(location, x, y, z, w);
}
void GLAPIENTRY countedUniform1i(GLint location, GLint value) {
    note("glUniform1i");
    uniform1i(location, value);
}
void GLAPIENTRY countedBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    note("glBufferSubData");
    bufferSubData(target, offset, size, data);
}

// The template keeps the three pointers to one type, so a wrapper whose signature differs from
// GLEW's pointer doesn't compile.
template <typename Pointer>
void swap(Pointer& glewPointer, Pointer& original, Pointer counted) {
    // The original must be saved before the pointer is overwritten, or the wrapper would end up
    // calling itself.
    original = glewPointer;
    glewPointer = counted;
}

}  // namespace

// GLEW must have loaded its pointers by now, since whatever they hold is what the wrappers call. A
// second counter made while one lives would save the wrappers themselves as originals.
GlCallCounter::GlCallCounter() {
    swap(__glewGetUniformLocation, getUniformLocation, countedGetUniformLocation);
    swap(__glewGetAttribLocation, getAttribLocation, countedGetAttribLocation);
    swap(__glewGetProgramiv, getProgramiv, countedGetProgramiv);
    swap(__glewGetUniformBlockIndex, getUniformBlockIndex, countedGetUniformBlockIndex);
    swap(__glewGetSamplerParameteriv, getSamplerParameteriv, countedGetSamplerParameteriv);
    swap(__glewDrawElementsInstanced, drawElementsInstanced, countedDrawElementsInstanced);
    swap(__glewDrawArraysInstanced, drawArraysInstanced, countedDrawArraysInstanced);
    swap(__glewActiveTexture, activeTexture, countedActiveTexture);
    swap(__glewBindSampler, bindSampler, countedBindSampler);
    swap(__glewUniform4f, uniform4f, countedUniform4f);
    swap(__glewUniform1i, uniform1i, countedUniform1i);
    swap(__glewBufferSubData, bufferSubData, countedBufferSubData);
    active = this;
}

GlCallCounter::~GlCallCounter() {
    // After this the directly linked wrappers, which stay in place, only forward. Each pointer
    // swapped in the constructor needs its line below, or it would stay on its wrapper.
    active = nullptr;
    __glewGetUniformLocation = getUniformLocation;
    __glewGetAttribLocation = getAttribLocation;
    __glewGetProgramiv = getProgramiv;
    __glewGetUniformBlockIndex = getUniformBlockIndex;
    __glewGetSamplerParameteriv = getSamplerParameteriv;
    __glewDrawElementsInstanced = drawElementsInstanced;
    __glewDrawArraysInstanced = drawArraysInstanced;
    __glewActiveTexture = activeTexture;
    __glewBindSampler = bindSampler;
    __glewUniform4f = uniform4f;
    __glewUniform1i = uniform1i;
    __glewBufferSubData = bufferSubData;
}

int GlCallCounter::calls(const std::string& name) const {
    // Uses find rather than the index operator, which would insert an entry and isn't allowed on a
    // const map. A name that was not noted gives 0, also when it has no wrapper here.
    const auto found = byName.find(name);
    return found == byName.end() ? 0 : found->second;
}

int GlCallCounter::queries() const {
    int n = 0;
    // rfind with position 0 can match only at the start, so it tests for a prefix. With
    // glGetIntegerv at 2, glIsEnabled at 1 and glDrawArrays at 3, the result is 3.
    for (const auto& [name, count] : byName)
        if ((name.rfind("glGet", 0) == 0 && name != "glGetError") || name.rfind("glIs", 0) == 0) n += count;
    return n;
}

int GlCallCounter::draws() const {
    int n = 0;
    // The prefix takes in the instanced calls too, each as one draw whatever its instance number.
    // A glBegin stands for its whole block of vertices.
    for (const auto& [name, count] : byName)
        if (name.rfind("glDraw", 0) == 0 || name == "glBegin") n += count;
    return n;
}

}  // namespace quorvel::testing

// The GL 1.1 entry points the game calls straight from libGL: defined here,
// counted, and handed on.
#define QUORVEL_COUNTED(name, params, args)                                                     \
    void GLAPIENTRY name params {                                                               \
        quorvel::testing::counting::note(#name);                                                \
        static const auto real = quorvel::testing::counting::next<void(GLAPIENTRY*) params>(#name); \
        real args;                                                                              \
    }

extern "C" {
// The macro turns the function name into both the counted name and the lookup name, so the two
// can't differ. The static inside each wrapper makes the lookup happen once, on its first call.
QUORVEL_COUNTED(glGetIntegerv, (GLenum pname, GLint* value), (pname, value))
QUORVEL_COUNTED(glGetFloatv, (GLenum pname, GLfloat* value), (pname, value))
QUORVEL_COUNTED(glGetBooleanv, (GLenum pname, GLboolean* value), (pname, value))
QUORVEL_COUNTED(glGetTexParameteriv, (GLenum target, GLenum pname, GLint* value), (target, pname, value))
QUORVEL_COUNTED(glTexParameteri, (GLenum target, GLenum pname, GLint value), (target, pname, value))
QUORVEL_COUNTED(glBindTexture, (GLenum target, GLuint texture), (target, texture))
QUORVEL_COUNTED(glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),
                (mode, count, type, indices))
QUORVEL_COUNTED(glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
QUORVEL_COUNTED(glBegin, (GLenum mode), (mode))

GLboolean GLAPIENTRY glIsEnabled(GLenum capability) {
    // Written out by hand because the macro only makes functions that return nothing, and this
    // answer has to reach the caller.
    quorvel::testing::counting::note("glIsEnabled");
    static const auto real = quorvel::testing::counting::next<GLboolean(GLAPIENTRY*)(GLenum)>("glIsEnabled");
    return real(capability);
}
}
