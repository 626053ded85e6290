/*
 * Plain value types of two, three and four floats, and the free functions that work on them.
 * Operators return new values, and the compound ones assign the result of the plain ones, so each
 * formula is written once. Normalized and Approximately share `kTinyLength` as the limit below
 * which a length counts as nothing. Functions that need a square root or a finite test are not
 * constexpr, because they call the standard library for it.
 */
#pragma once

#include <string>

#include "engine/math/Math.h"

// Space is left-handed: x right, y up, z forward. Angles are degrees. `==` is exact.
namespace Vessa {

/// Vectors shorter than this have no direction.
inline constexpr float kTinyLength = 1e-5f;

struct Vector2 {
    float x = 0, y = 0;

    // Only declared here, because the type is incomplete until its closing brace; the values
    // follow the struct.
    static const Vector2 zero, one;

    // Saves the square root when lengths are only compared. The limit must then be squared too:
    // for a radius of 3, test against 9.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // The squares overflow for components beyond about 1.8e19, and the result is then infinite.
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Zero for a tiny vector.
    Vector2 Normalized() const { return Magnitude() > kTinyLength ? *this / Magnitude() : Vector2(); }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }
    /// Axis 0 is x; any other is y.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    // Returns a copy, so a const vector can be read by axis but not changed.
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
    std::string ToString() const;

    // Compares member by member: 0 equals -0, and a vector holding NaN does not equal itself.
    constexpr bool operator==(const Vector2&) const = default;
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vector2 operator-(Vector2 v) const { return {x - v.x, y - v.y}; }
    // Component by component, not a dot product: (2, 3) * (4, 5) is (8, 15).
    constexpr Vector2 operator*(Vector2 v) const { return {x * v.x, y * v.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Dividing by 0 gives infinities or NaN, which is why Normalized checks the length first.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // `v` is a copy, so adding a vector to itself works.
    constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
    constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
};
inline constexpr Vector2 Vector2::zero{0, 0}, Vector2::one{1, 1};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    static const Vector3 zero, one, right, left, up, down, forward, back;

    // Puts the second component in y, which is height, not in z.
    static constexpr Vector3 From(Vector2 v, float z = 0) { return {v.x, v.y, z}; }
    constexpr Vector2 XY() const { return {x, y}; }
    /// Dropped onto the ground plane.
    constexpr Vector3 Flat() const { return {x, 0, z}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Zero for a tiny vector.
    Vector3 Normalized() const { return Magnitude() > kTinyLength ? *this / Magnitude() : Vector3(); }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
    /// Axis 0 is x, 1 is y; any other is z.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    std::string ToString() const;

    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector3 operator-(Vector3 v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vector3 operator*(Vector3 v) const { return {x * v.x, y * v.y, z * v.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
    constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
};
// Signs follow the left-handed space: `forward` is +z, and Cross(right, up) gives it.
inline constexpr Vector3 Vector3::zero{0, 0, 0}, Vector3::one{1, 1, 1}, Vector3::right{1, 0, 0},
    Vector3::left{-1, 0, 0}, Vector3::up{0, 1, 0}, Vector3::down{0, -1, 0}, Vector3::forward{0, 0, 1},
    Vector3::back{0, 0, -1};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    // `w` has no default, so the caller must choose: 1 lets a matrix move the result, 0 leaves
    // translation out.
    static constexpr Vector4 From(Vector3 v, float w) { return {v.x, v.y, v.z, w}; }
    // Drops w without dividing by it.
    constexpr Vector3 XYZ() const { return {x, y, z}; }
    std::string ToString() const;

    constexpr bool operator==(const Vector4&) const = default;
    constexpr Vector4 operator+(Vector4 v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    constexpr Vector4 operator-(Vector4 v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
};

// Positive while the vectors are less than 90 degrees apart, 0 at a right angle; for unit vectors
// it is the cosine.
constexpr float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
constexpr float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters, as swapping the arguments flips the result. It is zero for parallel vectors,
// which callers use to detect them.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vector2 a, Vector2 b) {
    return (a - b).Magnitude();
}
inline float Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}
/// Whether two points are less than `kTinyLength` apart.
constexpr bool Approximately(Vector3 a, Vector3 b) {
    // Compares squares, which avoids the root and keeps this constexpr. The limit is absolute,
    // unlike the relative one of Math::Approximately.
    return (a - b).SqrMagnitude() < kTinyLength * kTinyLength;
}
// `normal` must have unit length. (1, -1, 0) against `up` has a dot product of -1, so 2 is added
// to y, giving (1, 1, 0).
constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
    return direction - normal * (2 * Dot(direction, normal));
}

// Taken per component, so (1, 5) and (3, 2) give (1, 2), which is neither input.
Vector2 Min(Vector2 a, Vector2 b);
Vector2 Max(Vector2 a, Vector2 b);
Vector3 Min(Vector3 a, Vector3 b);
Vector3 Max(Vector3 a, Vector3 b);
Vector3 Abs(Vector3 v);
/// From 0 to 180; 0 when either has no direction.
float Angle(Vector3 from, Vector3 to);
// Positive when Cross(from, to) points to the same side as `axis`. Only the sign depends on
// `axis`, not the size of the angle.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
// Returns `to` itself once it is within reach, so repeated steps end exactly there.
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxDistance);
// `normal` may have any length, as it is normalized inside.
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);

}  // namespace Vessa
