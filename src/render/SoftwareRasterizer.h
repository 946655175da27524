// Whether the GL draws on the processor. A software rasterizer holds one
// lock for all contexts of a share group through every texture call, so
// work on a second context has to leave it gaps for the frame; a GPU driver
// needs no such pauses, and they would only add latency there. This is the
// one place that tells the two apart.
#pragma once

namespace quorvel::render {

// From the GL_RENDERER string (null counts as a GPU).
bool namesSoftwareRasterizer(const char* renderer);

// The current context's renderer, asked once (GL thread, during setup).
bool drawsOnProcessor();

}  // namespace quorvel::render
