#include "render/DrawConstants.h"

#include <cmath>

namespace quorvel::render {

std::array<float, 9> normalMatrix(const Mat4& model) {
    // a[c][r]: column c, row r of the upper-left 3 x 3.
    double a[3][3];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) a[c][r] = model.at(c, r);
    // Cofactors: inverse = adjugate / det, and transpose(inverse) = cofactor / det.
    double cof[3][3];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            const int c1 = (c + 1) % 3, c2 = (c + 2) % 3, r1 = (r + 1) % 3, r2 = (r + 2) % 3;
            cof[c][r] = a[c1][r1] * a[c2][r2] - a[c1][r2] * a[c2][r1];
        }
    const double det = a[0][0] * cof[0][0] + a[0][1] * cof[0][1] + a[0][2] * cof[0][2];
    std::array<float, 9> out{};
    if (det == 0 || !std::isfinite(det)) return out;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[static_cast<size_t>(3 * c + r)] = static_cast<float>(cof[c][r] / det);
    return out;
}

Vec3 eyePosition(const Mat4& view) {
    // view = [R t; p s]; for the usual camera the last row is (0, 0, 0, 1)
    // and the eye is -inverse(R) t. Solved in general with Cramer's rule on
    // view * e = (0, 0, 0, w) for the homogeneous eye e.
    double m[4][4];  // m[r][c]
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m[r][c] = view.at(c, r);
    // inverse(view) column 3 = adjugate column 3 / det.
    auto minor3 = [&](int skipRow, int skipColumn) {
        double s[3][3];
        for (int r = 0, i = 0; r < 4; ++r) {
            if (r == skipRow) continue;
            for (int c = 0, j = 0; c < 4; ++c) {
                if (c == skipColumn) continue;
                s[i][j++] = m[r][c];
            }
            ++i;
        }
        return s[0][0] * (s[1][1] * s[2][2] - s[1][2] * s[2][1]) - s[0][1] * (s[1][0] * s[2][2] - s[1][2] * s[2][0]) +
               s[0][2] * (s[1][0] * s[2][1] - s[1][1] * s[2][0]);
    };
    double det = 0;
    for (int c = 0; c < 4; ++c) det += ((c % 2) ? -1 : 1) * m[0][c] * minor3(0, c);
    if (det == 0 || !std::isfinite(det)) return Vec3();
    // inverse[r][3] = cofactor(3, r) / det = (-1)^(r+3) minor(3, r) / det.
    double e[3];
    for (int r = 0; r < 3; ++r) e[r] = (((r + 3) % 2) ? -1 : 1) * minor3(3, r) / det;
    return Vec3(static_cast<float>(e[0]), static_cast<float>(e[1]), static_cast<float>(e[2]));
}

}  // namespace quorvel::render
