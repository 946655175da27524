// Loads the OpenGL 2 and 3 entry points through GLEW.
#pragma once

namespace quorvel::platform {

// glewInit, then the vertex-array and mip-map entry points taken straight
// from the windowing library's lookup in place of GLEW's. False when GLEW
// fails; the context must be current.
bool loadGlEntryPoints();

}  // namespace quorvel::platform
