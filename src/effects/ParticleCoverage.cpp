#include "effects/ParticleCoverage.h"

#include <algorithm>
#include <cmath>

namespace quorvel::effects {

namespace {

struct Matrix {  // double precision, column-major like Mat4
    double m[16];
};

Matrix toDouble(const Mat4& a) {
    Matrix r{};
    for (int i = 0; i < 16; ++i) r.m[i] = a.m[i];
    return r;
}

Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[4 * k + row] * b.m[4 * c + k];
            r.m[4 * c + row] = sum;
        }
    return r;
}

void transform(const Matrix& a, const double in[4], double out[4]) {
    for (int row = 0; row < 4; ++row)
        out[row] = a.m[row] * in[0] + a.m[4 + row] * in[1] + a.m[8 + row] * in[2] + a.m[12 + row] * in[3];
}

struct Point {
    double x, y;
};

// Whether some pixel centre lies inside the triangle or within the margin
// of it. Degenerate triangles count as covering, to stay on the safe side.
bool mayCoverACentre(const Point p[3]) {
    const double area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (std::fabs(area) < 1e-9) return true;
    const double orientation = area > 0 ? 1 : -1;

    // Each edge as a line a*x + b*y + c, positive inside, scaled to pixels.
    double a[3], b[3], c[3];
    for (int i = 0; i < 3; ++i) {
        const Point& from = p[i];
        const Point& to = p[(i + 1) % 3];
        const double dx = to.x - from.x, dy = to.y - from.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length < 1e-9) return true;
        a[i] = -dy * orientation / length;
        b[i] = dx * orientation / length;
        c[i] = -(a[i] * from.x + b[i] * from.y);
    }

    const double m = kCoverageMarginPixels;
    const double minX = std::min({p[0].x, p[1].x, p[2].x}) - m, maxX = std::max({p[0].x, p[1].x, p[2].x}) + m;
    const double minY = std::min({p[0].y, p[1].y, p[2].y}) - m, maxY = std::max({p[0].y, p[1].y, p[2].y}) + m;
    // Centres sit at whole pixels plus one half.
    for (double y = std::ceil(minY - 0.5) + 0.5; y <= maxY; y += 1)
        for (double x = std::ceil(minX - 0.5) + 0.5; x <= maxX; x += 1) {
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) inside = a[i] * x + b[i] * y + c[i] >= -m;
            if (inside) return true;
        }
    return false;
}

}  // namespace

size_t keepCoveringTriangles(std::vector<float>& corners, const Mat4& model, const Mat4& view,
                             const Mat4& projection, const Viewport& viewport) {
    const Matrix world = toDouble(model);
    const Matrix clip = multiply(toDouble(projection), toDouble(view));
    size_t kept = 0;
    const size_t triangles = corners.size() / 9;
    for (size_t t = 0; t < triangles; ++t) {
        const float* corner = &corners[9 * t];
        Point screen[3];
        bool behindEye = false;
        for (int k = 0; k < 3; ++k) {
            const double particle[4] = {corner[3 * k], corner[3 * k + 1], corner[3 * k + 2], 1};
            double placed[4], clipped[4];
            transform(world, particle, placed);
            transform(clip, placed, clipped);
            if (!(clipped[3] > 1e-6)) behindEye = true;
            const double w = behindEye ? 1 : clipped[3];
            screen[k] = {viewport.x + (clipped[0] / w * 0.5 + 0.5) * viewport.width,
                         viewport.y + (clipped[1] / w * 0.5 + 0.5) * viewport.height};
        }
        if (!behindEye && !mayCoverACentre(screen)) continue;
        if (kept != t) std::copy(corner, corner + 9, &corners[9 * kept]);
        ++kept;
    }
    corners.resize(9 * kept);
    return triangles - kept;
}

}  // namespace quorvel::effects
