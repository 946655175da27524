// Vectors and matrices shared by every subsystem.
//
// Vec3 and Vec4 are packed single-precision records: arrays of them go to
// vertex buffers and uniforms exactly as they lie in memory. Mat4 is stored
// column-major (element column c, row r at index 4*c + r) and reaches the
// shaders untransposed, so p' = M * p with column vectors throughout. Angles
// for rotate and perspective are degrees; they become radians through the
// float constant kDegreesToRadians, and the trigonometry runs in double
// precision with the result rounded back to float.
#pragma once

namespace quorvel {

constexpr float kDegreesToRadians = 0.017453292f;

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

static_assert(sizeof(Vec3) == 12, "Vec3 is uploaded as three packed floats");
static_assert(sizeof(Vec4) == 16, "Vec4 is uploaded as four packed floats");

Vec3 operator+(const Vec3& a, const Vec3& b);
Vec3 operator-(const Vec3& a, const Vec3& b);
Vec3 operator*(const Vec3& a, float s);
Vec4 operator+(const Vec4& a, const Vec4& b);
Vec4 operator*(const Vec4& a, float s);
Vec3 cross(const Vec3& a, const Vec3& b);
float dot(const Vec3& a, const Vec3& b);
float length(const Vec3& a);
// Divides by the length; a zero vector yields non-numbers, as plain division does.
Vec3 normalize(const Vec3& a);

struct Mat4 {
    float m[16];  // column-major: column c, row r at 4*c + r

    Mat4();                  // identity
    explicit Mat4(float s);  // s on the diagonal, 0 elsewhere

    float& at(int column, int row) { return m[4 * column + row]; }
    float at(int column, int row) const { return m[4 * column + row]; }
    Vec4 column(int c) const { return {m[4 * c], m[4 * c + 1], m[4 * c + 2], m[4 * c + 3]}; }
    void setColumn(int c, const Vec4& v);
    const float* data() const { return m; }
};

static_assert(sizeof(Mat4) == 64, "Mat4 is uploaded as sixteen packed floats");

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec4 operator*(const Mat4& a, const Vec4& v);

// m * S(v): columns 0..2 scaled by v.x, v.y, v.z.
Mat4 scale(const Mat4& m, const Vec3& v);
// m * T(v): column 3 becomes m[0]*v.x + m[1]*v.y + m[2]*v.z + m[3].
Mat4 translate(const Mat4& m, const Vec3& v);
// m * R(angle, axis), right-handed; angle in degrees, axis normalised here.
Mat4 rotate(const Mat4& m, float angleDegrees, const Vec3& axis);
Mat4 lookAt(const Vec3& eye, const Vec3& center, const Vec3& up);
// Vertical field of view in degrees.
Mat4 perspective(float fovyDegrees, float aspect, float nearDistance, float farDistance);
Mat4 transpose(const Mat4& m);

}  // namespace quorvel
