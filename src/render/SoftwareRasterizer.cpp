#include "render/SoftwareRasterizer.h"

#include <GL/glew.h>

#include <cstring>
#include <initializer_list>

namespace quorvel::render {

bool namesSoftwareRasterizer(const char* renderer) {
    if (!renderer) return false;
    // Mesa's rasterizers name themselves; "LLVM" alone is no sign, since
    // GPU drivers name the compiler they use too.
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(renderer, name)) return true;
    return false;
}

bool drawsOnProcessor() {
    static const bool onProcessor =
        namesSoftwareRasterizer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return onProcessor;
}

}  // namespace quorvel::render
