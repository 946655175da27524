#include "effects/ParticleCoverage.h"

#include <algorithm>
#include <cmath>

namespace quorvel::effects {

namespace {

// Window x and y of a particle-space point through the row-major rows x, y
// and w of the clip matrix, or false when it is at or behind the eye.
struct ClipRows {
    float x[4], y[4], w[4];
};

ClipRows clipRows(const Mat4& model, const Mat4& view, const Mat4& projection) {
    // In double, as the product of three matrices, then rounded once.
    double pv[16], pvm[16];
    auto multiply = [](const float* a, const float* b, double* out) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                double sum = 0;
                for (int k = 0; k < 4; ++k) sum += static_cast<double>(a[4 * k + r]) * b[4 * c + k];
                out[4 * c + r] = sum;
            }
    };
    multiply(projection.m, view.m, pv);
    float pvFloat[16];
    for (int i = 0; i < 16; ++i) pvFloat[i] = static_cast<float>(pv[i]);
    multiply(pvFloat, model.m, pvm);
    ClipRows rows{};
    for (int c = 0; c < 4; ++c) {
        rows.x[c] = static_cast<float>(pvm[4 * c + 0]);
        rows.y[c] = static_cast<float>(pvm[4 * c + 1]);
        rows.w[c] = static_cast<float>(pvm[4 * c + 3]);
    }
    return rows;
}

bool toWindow(const ClipRows& m, const float* p, const Viewport& viewport, float& x, float& y) {
    const float w = m.w[0] * p[0] + m.w[1] * p[1] + m.w[2] * p[2] + m.w[3];
    if (!(w > 1e-6f)) return false;
    const float cx = m.x[0] * p[0] + m.x[1] * p[1] + m.x[2] * p[2] + m.x[3];
    const float cy = m.y[0] * p[0] + m.y[1] * p[1] + m.y[2] * p[2] + m.y[3];
    x = static_cast<float>(viewport.x) + (cx / w * 0.5f + 0.5f) * static_cast<float>(viewport.width);
    y = static_cast<float>(viewport.y) + (cy / w * 0.5f + 0.5f) * static_cast<float>(viewport.height);
    return true;
}

// Whether some pixel centre lies inside the triangle or within the margin
// of it. Worked out around the pixel below the first corner, where the
// numbers are small. Degenerate triangles count as covering, to stay on
// the safe side.
bool mayCoverACentre(const float windowX[3], const float windowY[3]) {
    const float originX = std::floor(windowX[0]), originY = std::floor(windowY[0]);
    float x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = windowX[i] - originX;
        y[i] = windowY[i] - originY;
    }
    const float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (!(std::fabs(area) > 1e-6f)) return true;
    const float orientation = area > 0 ? 1.0f : -1.0f;
    const float margin = static_cast<float>(kCoverageMarginPixels);

    // Each edge as a*x + b*y + c, positive inside; a centre counts when no
    // edge has it further outside than margin times the edge's length.
    float a[3], b[3], c[3], tolerance[3];
    for (int i = 0; i < 3; ++i) {
        const int j = i == 2 ? 0 : i + 1;
        const float dx = x[j] - x[i], dy = y[j] - y[i];
        a[i] = -dy * orientation;
        b[i] = dx * orientation;
        c[i] = -(a[i] * x[i] + b[i] * y[i]);
        tolerance[i] = -margin * std::sqrt(dx * dx + dy * dy);
    }
    const float lowX = std::min({x[0], x[1], x[2]}) - margin, highX = std::max({x[0], x[1], x[2]}) + margin;
    const float lowY = std::min({y[0], y[1], y[2]}) - margin, highY = std::max({y[0], y[1], y[2]}) + margin;
    // Only small triangles are worth searching: one whose box holds more
    // than a few hundred centres is kept as it is (keeping is always safe),
    // which bounds the search however close to the eye a particle comes.
    constexpr float kMostCentres = 256;
    if ((highX - lowX + 1) * (highY - lowY + 1) > kMostCentres) return true;
    // Centres sit at whole pixels plus one half.
    for (float cy = std::ceil(lowY - 0.5f) + 0.5f; cy <= highY; cy += 1)
        for (float cx = std::ceil(lowX - 0.5f) + 0.5f; cx <= highX; cx += 1)
            if (a[0] * cx + b[0] * cy + c[0] >= tolerance[0] && a[1] * cx + b[1] * cy + c[1] >= tolerance[1] &&
                a[2] * cx + b[2] * cy + c[2] >= tolerance[2])
                return true;
    return false;
}

}  // namespace

size_t keepCoveringTriangles(std::vector<float>& corners, const Mat4& model, const Mat4& view,
                             const Mat4& projection, const Viewport& viewport) {
    const ClipRows clip = clipRows(model, view, projection);
    size_t kept = 0;
    const size_t triangles = corners.size() / 9;
    for (size_t t = 0; t < triangles; ++t) {
        const float* corner = &corners[9 * t];
        float x[3], y[3];
        bool inFront = true;
        for (int k = 0; k < 3 && inFront; ++k) inFront = toWindow(clip, corner + 3 * k, viewport, x[k], y[k]);
        if (inFront && !mayCoverACentre(x, y)) continue;
        if (kept != t) std::copy(corner, corner + 9, &corners[9 * kept]);
        ++kept;
    }
    corners.resize(9 * kept);
    return triangles - kept;
}

}  // namespace quorvel::effects
