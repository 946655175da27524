// The one GL question behind the image limits, kept apart so that the checks
// themselves build and run without GL (the fuzzers link them alone).
#include <GL/glew.h>

#include "render/ImageLimits.h"

namespace quorvel::render {

void noteMaxTextureSizeFromGl() {
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    noteMaxTextureSize(side);
}

}  // namespace quorvel::render
