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

// Window x and y of a particle-space point, or false when it is at or
// behind the eye (w <= 0).
bool toWindow(const Matrix& clipFromParticle, const float* p, const Viewport& viewport, double& x, double& y) {
    const double* m = clipFromParticle.m;
    const double w = m[3] * p[0] + m[7] * p[1] + m[11] * p[2] + m[15];
    if (!(w > 1e-6)) return false;
    const double cx = m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12];
    const double cy = m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13];
    x = viewport.x + (cx / w * 0.5 + 0.5) * viewport.width;
    y = viewport.y + (cy / w * 0.5 + 0.5) * viewport.height;
    return true;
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
    const Matrix clipFromParticle = multiply(multiply(toDouble(projection), toDouble(view)), toDouble(model));
    size_t kept = 0;
    const size_t triangles = corners.size() / 9;
    for (size_t t = 0; t < triangles; ++t) {
        const float* corner = &corners[9 * t];
        Point screen[3];
        bool inFront = true;
        for (int k = 0; k < 3 && inFront; ++k)
            inFront = toWindow(clipFromParticle, corner + 3 * k, viewport, screen[k].x, screen[k].y);
        if (inFront && !mayCoverACentre(screen)) continue;
        if (kept != t) std::copy(corner, corner + 9, &corners[9 * kept]);
        ++kept;
    }
    corners.resize(9 * kept);
    return triangles - kept;
}

}  // namespace quorvel::effects
