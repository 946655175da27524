/*
 * Vector and matrix arithmetic in single precision, built mostly from whole-column operations.
 * scale, translate and rotate multiply on the right of the matrix they are given, so in a chain of
 * calls the last one acts on a point first. They read the source matrix and write to a copy, so no
 * column is overwritten before it has been used.
 */
#include "render/Math.h"

#include <cmath>

namespace quorvel {

namespace {
// Trigonometry and roots take float arguments, run in double and round back.
float sinf64(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
float cosf64(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
float tanf64(float a) { return static_cast<float>(std::tan(static_cast<double>(a))); }
}  // namespace

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
Vec4 operator+(const Vec4& a, const Vec4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Vec4 operator*(const Vec4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }

Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float length(const Vec3& a) { return static_cast<float>(std::sqrt(static_cast<double>(dot(a, a)))); }

Vec3 normalize(const Vec3& a) {
    const float len = length(a);
    return {a.x / len, a.y / len, a.z / len};
}

Mat4::Mat4() : Mat4(1.0f) {}

// m{} clears all sixteen elements before the diagonal is set; the functions that start from Mat4
// r(0.0f) and fill in single elements rely on that.
Mat4::Mat4(float s) : m{} {
    m[0] = m[5] = m[10] = m[15] = s;
}

void Mat4::setColumn(int c, const Vec4& v) {
    m[4 * c] = v.x;
    m[4 * c + 1] = v.y;
    m[4 * c + 2] = v.z;
    m[4 * c + 3] = v.w;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r(0.0f);
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            // Row of a times column of b. The result is a * b, which applies b to a vector first
            // and then a.
            for (int k = 0; k < 4; ++k) sum += a.at(k, row) * b.at(c, k);
            r.at(c, row) = sum;
        }
    return r;
}

Vec4 operator*(const Mat4& a, const Vec4& v) {
    return a.column(0) * v.x + a.column(1) * v.y + a.column(2) * v.z + a.column(3) * v.w;
}

Mat4 scale(const Mat4& m, const Vec3& v) {
    Mat4 r = m;
    r.setColumn(0, m.column(0) * v.x);
    r.setColumn(1, m.column(1) * v.y);
    r.setColumn(2, m.column(2) * v.z);
    return r;
}

Mat4 translate(const Mat4& m, const Vec3& v) {
    Mat4 r = m;
    // The offset is measured along m's own axes: if m scales by 2, translating by (1, 0, 0) moves
    // the origin by 2.
    r.setColumn(3, m.column(0) * v.x + m.column(1) * v.y + m.column(2) * v.z + m.column(3));
    return r;
}

// The axis must not be zero, or normalize fills the first three columns with non-numbers. Column 3
// stays as it was, so the turn is about m's local origin.
Mat4 rotate(const Mat4& m, float angleDegrees, const Vec3& axis) {
    const float a = angleDegrees * kDegreesToRadians;
    const float c = cosf64(a);
    const float s = sinf64(a);
    const Vec3 n = normalize(axis);
    const float x = n.x, y = n.y, z = n.z;
    const float t = 1 - c;

    // R[column][row] of the right-handed axis-angle rotation.
    const float R[3][3] = {
        {t * x * x + c, t * x * y + s * z, t * x * z - s * y},
        {t * y * x - s * z, t * y * y + c, t * y * z + s * x},
        {t * z * x + s * y, t * z * y - s * x, t * z * z + c},
    };
    Mat4 r = m;
    // R[i] is where axis i goes. For 90 degrees about z, c is about 0 and s is 1, so R[0] is about
    // (0, 1, 0): x turns into y.
    for (int i = 0; i < 3; ++i)
        r.setColumn(i, m.column(0) * R[i][0] + m.column(1) * R[i][1] + m.column(2) * R[i][2]);
    return r;
}

// Builds the view matrix: its rows are the camera's right, up and backward axes, so the view looks
// down -z. up must be neither zero nor parallel to the view direction, or the normalising divides
// by zero.
Mat4 lookAt(const Vec3& eye, const Vec3& center, const Vec3& up) {
    const Vec3 f = normalize(center - eye);
    const Vec3 u = normalize(up);
    const Vec3 s = normalize(cross(f, u));
    // s and f are perpendicular unit vectors, so v already has unit length.
    const Vec3 v = cross(s, f);

    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 0) = s.y;
    r.at(2, 0) = s.z;
    r.at(0, 1) = v.x;
    r.at(1, 1) = v.y;
    r.at(2, 1) = v.z;
    r.at(0, 2) = -f.x;
    r.at(1, 2) = -f.y;
    r.at(2, 2) = -f.z;
    // The last column is the rotated eye negated, which sends the eye itself to the origin. The
    // bottom row stays 0, 0, 0, 1 from the identity.
    r.at(3, 0) = -dot(s, eye);
    r.at(3, 1) = -dot(v, eye);
    r.at(3, 2) = dot(f, eye);
    return r;
}

// The two distances must differ, and the near one must not be zero. range is half the height of
// the near rectangle.
Mat4 perspective(float fovyDegrees, float aspect, float nearDistance, float farDistance) {
    const float range = tanf64(fovyDegrees * kDegreesToRadians * 0.5f) * nearDistance;
    Mat4 r(0.0f);
    r.at(0, 0) = (2 * nearDistance) / (2 * range * aspect);
    r.at(1, 1) = (2 * nearDistance) / (2 * range);
    r.at(2, 2) = -(farDistance + nearDistance) / (farDistance - nearDistance);
    // Puts -z into w, so the later division by w shrinks distant things. With near 1 and far 3, z
    // = -1 gives 2 - 3 = -1 over w = 1, and z = -3 gives 6 - 3 = 3 over w = 3: depth runs from -1
    // to 1.
    r.at(2, 3) = -1;
    r.at(3, 2) = -(2 * farDistance * nearDistance) / (farDistance - nearDistance);
    return r;
}

Mat4 transpose(const Mat4& m) {
    Mat4 r(0.0f);
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.at(c, row) = m.at(row, c);
    return r;
}

}  // namespace quorvel
