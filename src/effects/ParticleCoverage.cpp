#include "effects/ParticleCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace quorvel::effects {

namespace {

// Window x and y of a particle-space point through the row-major rows x, y
// and w of the clip matrix, or false when it is at or behind the eye.
struct ClipRows {
    float x[4], y[4], z[4], w[4];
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
        rows.z[c] = static_cast<float>(pvm[4 * c + 2]);
        rows.w[c] = static_cast<float>(pvm[4 * c + 3]);
    }
    return rows;
}

bool toWindow(const ClipRows& m, const float* p, const Viewport& viewport, float& x, float& y, float* depth = nullptr) {
    const float w = m.w[0] * p[0] + m.w[1] * p[1] + m.w[2] * p[2] + m.w[3];
    if (!(w > 1e-6f)) return false;
    const float cx = m.x[0] * p[0] + m.x[1] * p[1] + m.x[2] * p[2] + m.x[3];
    const float cy = m.y[0] * p[0] + m.y[1] * p[1] + m.y[2] * p[2] + m.y[3];
    x = static_cast<float>(viewport.x) + (cx / w * 0.5f + 0.5f) * static_cast<float>(viewport.width);
    y = static_cast<float>(viewport.y) + (cy / w * 0.5f + 0.5f) * static_cast<float>(viewport.height);
    if (depth) *depth = (m.z[0] * p[0] + m.z[1] * p[1] + m.z[2] * p[2] + m.z[3]) / w;
    return true;
}

// What a search of a triangle's pixel centres finds.
enum class Coverage {
    None,    // no centre inside it or within the margin: it colours nothing
    Clear,   // every centre clearly inside or clearly outside
    Unsure,  // too big or degenerate to search, or a centre within the margin of an edge
};

// Searches the pixel centres around a triangle, worked out around the pixel
// below the first corner, where the numbers are small. Each centre clearly
// inside goes to onInside(window x, window y, weights), the weights being
// the triangle's barycentric coordinates there. Degenerate triangles count
// as unsure, to stay on the safe side.
template <class OnInside>
Coverage searchCentres(const float windowX[3], const float windowY[3], OnInside&& onInside) {
    const float originX = std::floor(windowX[0]), originY = std::floor(windowY[0]);
    float x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = windowX[i] - originX;
        y[i] = windowY[i] - originY;
    }
    const float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (!(std::fabs(area) > 1e-6f)) return Coverage::Unsure;
    const float orientation = area > 0 ? 1.0f : -1.0f;
    const float margin = static_cast<float>(kCoverageMarginPixels);

    // Each edge as a*x + b*y + c, positive inside; a centre is clearly
    // outside when an edge has it further outside than margin times the
    // edge's length, clearly inside when every edge has it further inside.
    float a[3], b[3], c[3], tolerance[3];
    for (int i = 0; i < 3; ++i) {
        const int j = i == 2 ? 0 : i + 1;
        const float dx = x[j] - x[i], dy = y[j] - y[i];
        a[i] = -dy * orientation;
        b[i] = dx * orientation;
        c[i] = -(a[i] * x[i] + b[i] * y[i]);
        tolerance[i] = margin * std::sqrt(dx * dx + dy * dy);
    }
    const float lowX = std::min({x[0], x[1], x[2]}) - margin, highX = std::max({x[0], x[1], x[2]}) + margin;
    const float lowY = std::min({y[0], y[1], y[2]}) - margin, highY = std::max({y[0], y[1], y[2]}) + margin;
    // Only small triangles are worth searching: one whose box holds more
    // than a few hundred centres is unsure (keeping is always safe), which
    // bounds the search however close to the eye a particle comes.
    constexpr float kMostCentres = 256;
    if ((highX - lowX + 1) * (highY - lowY + 1) > kMostCentres) return Coverage::Unsure;
    Coverage found = Coverage::None;
    // Centres sit at whole pixels plus one half.
    for (float cy = std::ceil(lowY - 0.5f) + 0.5f; cy <= highY; cy += 1)
        for (float cx = std::ceil(lowX - 0.5f) + 0.5f; cx <= highX; cx += 1) {
            float e[3];
            bool outside = false, inside = true;
            for (int i = 0; i < 3; ++i) {
                e[i] = a[i] * cx + b[i] * cy + c[i];
                outside = outside || e[i] < -tolerance[i];
                inside = inside && e[i] > tolerance[i];
            }
            if (outside) continue;
            if (!inside) return Coverage::Unsure;
            found = Coverage::Clear;
            // Edge i lies opposite corner i + 2; its value over the doubled
            // area is that corner's weight.
            const float weights[3] = {e[1] / std::fabs(area), e[2] / std::fabs(area), e[0] / std::fabs(area)};
            onInside(originX + cx, originY + cy, weights);
        }
    return found;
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
        if (inFront && searchCentres(x, y, [](float, float, const float*) {}) == Coverage::None) continue;
        if (kept != t) std::copy(corner, corner + 9, &corners[9 * kept]);
        ++kept;
    }
    corners.resize(9 * kept);
    return triangles - kept;
}

ParticleSplit splitIntoPixels(std::vector<float>& corners, std::vector<float>& pixels, const Mat4& model,
                              const Mat4& view, const Mat4& projection, const Viewport& viewport) {
    const ClipRows clip = clipRows(model, view, projection);
    // Every clearly covered centre, as its pixel's index in the viewport and
    // the triangle's depth there.
    std::vector<std::pair<std::uint32_t, float>> covered;
    ParticleSplit split;
    size_t kept = 0;
    const size_t triangles = corners.size() / 9;
    for (size_t t = 0; t < triangles; ++t) {
        const float* corner = &corners[9 * t];
        float x[3], y[3], z[3];
        bool inRange = true;  // in front of the eye and between the near and far planes
        for (int k = 0; k < 3 && inRange; ++k)
            inRange = toWindow(clip, corner + 3 * k, viewport, x[k], y[k], &z[k]) && z[k] > -1 && z[k] < 1;
        if (inRange) {
            const size_t before = covered.size();
            const Coverage coverage = searchCentres(x, y, [&](float cx, float cy, const float* weights) {
                // Centres sit at whole pixels plus one half: the pixel is the floor.
                const int column = static_cast<int>(std::floor(cx)) - viewport.x;
                const int row = static_cast<int>(std::floor(cy)) - viewport.y;
                if (column < 0 || row < 0 || column >= viewport.width || row >= viewport.height) return;
                const float depth = weights[0] * z[0] + weights[1] * z[1] + weights[2] * z[2];
                covered.emplace_back(static_cast<std::uint32_t>(row) * static_cast<std::uint32_t>(viewport.width) +
                                         static_cast<std::uint32_t>(column),
                                     depth);
            });
            if (coverage == Coverage::None) {
                ++split.dropped;
                continue;
            }
            if (coverage == Coverage::Clear) {
                ++split.asPixels;
                continue;
            }
            covered.resize(before);  // unsure: the whole triangle stays a triangle
        }
        if (kept != t) std::copy(corner, corner + 9, &corners[9 * kept]);
        ++kept;
    }
    corners.resize(9 * kept);

    // One point per pixel at the nearest depth: the fountain has one colour,
    // so which particle a pixel shows does not matter, only whether the
    // nearest one passes the depth test.
    std::sort(covered.begin(), covered.end());
    pixels.clear();
    for (size_t i = 0; i < covered.size(); ++i) {
        if (i > 0 && covered[i].first == covered[i - 1].first) continue;
        const std::uint32_t column = covered[i].first % static_cast<std::uint32_t>(viewport.width);
        const std::uint32_t row = covered[i].first / static_cast<std::uint32_t>(viewport.width);
        pixels.push_back((static_cast<float>(column) + 0.5f) / static_cast<float>(viewport.width) * 2 - 1);
        pixels.push_back((static_cast<float>(row) + 0.5f) / static_cast<float>(viewport.height) * 2 - 1);
        pixels.push_back(covered[i].second);
    }
    return split;
}

}  // namespace quorvel::effects
