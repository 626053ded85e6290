/*
 * Text output, componentwise minimum and maximum, and the angle and movement functions for
 * vectors. The angle functions accept vectors of any length above zero.
 */
#include "engine/math/Vector.h"

#include <algorithm>

#include "engine/base/Format.h"

namespace Vessa {

std::string Vector2::ToString() const {
    return Format("({0:F2}, {1:F2})", x, y);
}

std::string Vector3::ToString() const {
    return Format("({0:F2}, {1:F2}, {2:F2})", x, y, z);
}

std::string Vector4::ToString() const {
    return Format("({0:F2}, {1:F2}, {2:F2}, {3:F2})", x, y, z, w);
}

Vector2 Min(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vector2 Max(Vector2 a, Vector2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

Vector3 Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector3 Abs(Vector3 v) {
    return Max(v, -v);
}

float Angle(Vector3 from, Vector3 to) {
    if (from == Vector3::zero || to == Vector3::zero) return 0;
    // Both arguments grow with the two lengths, so these cancel out, and precision holds near 0
    // and 180, where an arc cosine is poor.
    return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Math::kRadToDeg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // From `forward` to `right` about `up` is +90. Sign gives 1 for zero, so opposite vectors read
    // 180.
    return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float maxDistance) {
    const float distance = Distance(from, to);
    // The test for 0 matters when `maxDistance` is negative, as the division would then give NaN.
    return distance == 0 || distance <= maxDistance ? to : from + (to - from) * (maxDistance / distance);
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    const Vector3 unit = normal.Normalized();
    // A normal too short to have a direction becomes zero, and `v` comes back unchanged.
    return v - unit * Dot(v, unit);
}

}  // namespace Vessa
