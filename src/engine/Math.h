/*
 * Supplies the vector, quaternion and scalar arithmetic that movement and turning are built from.
 * The types are plain values: their operators return new ones, and just the compound assignments
 * change their object. Rotations are made from angles in degrees, which are halved and turned into
 * radians inside. Rotating a vector and inverting a rotation both assume a quaternion of unit
 * length, which Normalized restores after a blend.
 */
#pragma once
// Small vector and rotation math: y is up, one unit is one metre, angles in degrees at the edges.
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float Pi = 3.14159265358979f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    bool operator==(const Vector3&) const = default;

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A length of 1e-5 or less counts as having no direction and gives the zero vector, not a
    // division by almost nothing. LookRotation tests for that zero to choose its fallbacks.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both, and the order sets the sign: Cross(Up, Forward) is Right, while
    // Cross(Forward, Up) points the other way.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Moves `from` toward `to` by at most `maxDelta`, never overshooting.
    static Vector3 MoveTowards(Vector3 from, Vector3 to, float maxDelta) {
        Vector3 d = to - from;
        float m = d.Magnitude();
        // The test for zero keeps a negative maxDelta from dividing by zero when both points are
        // equal. From the origin to (3, 0, 4) with maxDelta 1, m is 5 and the result is (0.6, 0,
        // 0.8).
        if (m <= maxDelta || m == 0) return to;
        return from + d / m * maxDelta;
    }
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

// Horizontal (x, z) distance, which is how arrival at a spot is judged.
inline float HorizontalDistance(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // Rotation by z, then x, then y (degrees), as a phone scene engine composes Euler angles.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        // The rightmost factor acts on a vector first, so turns made in the order z, x, y are
        // written y, x, z.
        return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) * AngleAxis(zDeg, Vector3::Forward());
    }
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis) {
        Vector3 a = axis.Normalized();
        // A quaternion holds half the angle: 90 degrees about Up gives (0, 0.707, 0, 0.707).
        float h = deg * Deg2Rad * 0.5f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Rotation whose forward (+z) looks along `forward`, keeping `up` as near up as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

    Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const {
        // Equals q * v * inverse(q) for a unit quaternion, using two cross products. Turning (0,
        // 0, 1) by 90 degrees about Up: t = (1.414, 0, 0), v + t * w = (1, 0, 1), Cross(u, t) =
        // (0, 0, -1), and the sum is (1, 0, 0).
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Compares components, so q and -q differ here though they are one rotation and Angle gives 0
    // between them.
    bool operator==(const Quaternion&) const = default;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 0 ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
    }
    Vector3 EulerAngles() const;  // degrees in 0..360, inverse of Euler()
    static float Angle(Quaternion a, Quaternion b) {
        // fabs treats q and -q alike and keeps the answer within 0..180; min guards against
        // rounding past 1, where acos gives NaN.
        float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
        return 2.0f * std::acos(std::min(d, 1.0f)) * Rad2Deg;
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace Mathf {
// With lo above hi, lo wins.
inline float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float from, float to, float maxDelta) {
    if (std::fabs(to - from) <= maxDelta) return to;
    return from + (to > from ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, 0.001 at 1000, and stops shrinking at 1e-7, so
    // that values near zero can still match.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-7f);
}
}  // namespace Mathf

}  // namespace engine
