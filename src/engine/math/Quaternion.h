#pragma once

#include "engine/math/Vector.h"

namespace Vessa {

/// A rotation. Angles are degrees; Euler angles apply z, then x, then y.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static const Quaternion identity;

    static Quaternion Euler(Vector3 angles);
    static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
    static Quaternion AngleAxis(float angle, Vector3 axis);
    /// Turns z to `forward` and y as near to `up` as it can; the identity for no direction.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    /// Both go the short way and clamp `t`.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxAngle);
    static float Angle(Quaternion a, Quaternion b);

    /// Each from 0 up to 360.
    Vector3 EulerAngles() const;
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    /// The identity when this has no length, or none that is finite.
    Quaternion Normalized() const;
    std::string ToString() const;

    constexpr bool operator==(const Quaternion&) const = default;
    /// First `q`, then this.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        const Vector3 axis{x, y, z};
        const Vector3 twist = Cross(axis, v) * 2;
        return v + twist * w + Cross(axis, twist);
    }
};
inline constexpr Quaternion Quaternion::identity{};

}  // namespace Vessa
