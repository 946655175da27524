/*
 * Fills in the GL function pointers once a context exists, first through GLEW and then by direct
 * lookup for four of them.
 */
#include "platform/GlLoader.h"

#include <GL/glew.h>

#include "platform/Platform.h"

namespace quorvel::platform {

bool loadGlEntryPoints() {
    if (glewInit() != GLEW_OK) return false;
    // Assigned after glewInit, which sets these same pointers and would overwrite them.
    glGenVertexArrays = reinterpret_cast<PFNGLGENVERTEXARRAYSPROC>(getProcAddress("glGenVertexArrays"));
    glBindVertexArray = reinterpret_cast<PFNGLBINDVERTEXARRAYPROC>(getProcAddress("glBindVertexArray"));
    glDeleteVertexArrays =
        reinterpret_cast<PFNGLDELETEVERTEXARRAYSPROC>(getProcAddress("glDeleteVertexArrays"));
    glGenerateMipmap = reinterpret_cast<PFNGLGENERATEMIPMAPPROC>(getProcAddress("glGenerateMipmap"));
    return true;
}

}  // namespace quorvel::platform
