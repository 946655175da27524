// Which particle triangles can show at all. A particle is a triangle about a
// pixel across, and GL colours a pixel only when the triangle covers the
// pixel's centre; close to half of the fountain's triangles cover none and
// still cost the rasteriser their setup. They are found here, on the
// processor, and left out of the draw. Most of the others cover one to a
// few pixels beyond doubt; those go to GL as one point per pixel, which
// costs the rasteriser far less than a triangle.
//
// The test is conservative: a triangle is dropped only when every pixel
// centre near it lies outside it by more than kCoverageMarginPixels, far
// more than the rounding of the transform and GL's snapping of corners to
// sub-pixel positions can move an edge. Anything doubtful is kept, and what
// is kept is drawn exactly as before, so the picture does not change.
#pragma once

#include <cstddef>
#include <vector>

#include "render/Math.h"

namespace quorvel::effects {

constexpr double kCoverageMarginPixels = 1.0 / 32;

// Window rectangle of the draw (glViewport), pixels.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
};

// Keeps, in order, the triangles of corners (three xyz corners per triangle,
// in particle space) that may cover a pixel centre once placed by model and
// seen through view and projection on the viewport; returns how many
// triangles were dropped. Triangles reaching behind the eye are kept.
size_t keepCoveringTriangles(std::vector<float>& corners, const Mat4& model, const Mat4& view,
                             const Mat4& projection, const Viewport& viewport);

struct ParticleSplit {
    size_t dropped = 0;   // triangles that cover no pixel centre
    size_t asPixels = 0;  // triangles given as the pixels they cover
};

// The same search, going one step further for a fountain of one colour:
// a triangle whose every pixel centre is clearly inside or clearly outside
// it (beyond the margin) is replaced by the pixels it covers. `pixels`
// gets one point per covered pixel of the viewport, three floats each:
// the pixel centre's normalised device x and y and the nearest depth
// (normalised device z) of the triangles covering it, in the order of the
// pixels. A point of size 1 drawn there colours exactly that pixel, at that
// depth. What stays in `corners` is what the search could not settle
// (large, degenerate, behind the eye or beyond the near or far plane, or a
// centre within the margin of an edge), in order.
ParticleSplit splitIntoPixels(std::vector<float>& corners, std::vector<float>& pixels, const Mat4& model,
                              const Mat4& view, const Mat4& projection, const Viewport& viewport);

}  // namespace quorvel::effects
