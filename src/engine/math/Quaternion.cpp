/*
 * Makes, blends and takes apart rotations. Angles enter and leave in degrees, and whatever comes
 * back from glm is normalized, so rounding does not build up there. Where the input fixes no axis,
 * the code falls back to the identity or to some perpendicular.
 */
#include "engine/math/Quaternion.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Format.h"

namespace Vessa {
namespace {

glm::quat ToGlm(Quaternion q) {
    // glm's constructor takes w first; this struct keeps it last.
    return {q.w, q.x, q.y, q.z};
}

Quaternion FromGlm(glm::quat q) {
    return Quaternion{q.x, q.y, q.z, q.w}.Normalized();
}

Vector3 AnyPerpendicular(Vector3 unit) {
    // `right` is projected unless `unit` lies close to the x axis, where too little of it would be
    // left to normalize.
    return (std::abs(unit.x) < 0.9f ? ProjectOnPlane(Vector3::right, unit) : Cross(Vector3::up, unit)).Normalized();
}

/// Rounding noise just below zero must not read as 360.
float WrapDegrees(double radians) {
    constexpr double kNoise = 1e-4;
    const double degrees = glm::degrees(radians);
    return static_cast<float>(degrees < -kNoise ? degrees + 360 : std::abs(degrees) < kNoise ? 0 : degrees);
}

}  // namespace

Quaternion Quaternion::Euler(Vector3 angles) {
    return AngleAxis(angles.y, Vector3::up) * AngleAxis(angles.x, Vector3::right) *
           AngleAxis(angles.z, Vector3::forward);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    // A quaternion acts on a vector from both sides, so it holds half the angle: 90 degrees gives
    // sin 45 and cos 45, about 0.707 each.
    const float half = angle * Math::kDegToRad / 2;
    const Vector3 v = axis.Normalized() * std::sin(half);
    return v == Vector3::zero ? identity : Quaternion{v.x, v.y, v.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::zero) return identity;
    Vector3 r = Cross(up, f).Normalized();
    // `up` has no length or runs along `forward`, so any sideways axis will do.
    if (r == Vector3::zero) r = AnyPerpendicular(f);
    const Vector3 u = Cross(f, r);
    return FromGlm(glm::quat_cast(glm::mat3(r.x, r.y, r.z, u.x, u.y, u.z, f.x, f.y, f.z)));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 axis = Cross(from.Normalized(), to.Normalized()).Normalized();
    // Parallel and opposite directions have no cross product. For opposite ones any perpendicular
    // serves the half turn; for parallel ones the angle is 0.
    if (axis == Vector3::zero) axis = AnyPerpendicular(from.Normalized());
    return AngleAxis(Vessa::Angle(from, to), axis);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Math::Clamp01(t);
    // q and -q are the same rotation, so a negative dot product flips `b` to take the short way.
    // The straight blend loses length, which FromGlm restores.
    return FromGlm(ToGlm(a) * (1 - t) + ToGlm(b) * (t * Math::Sign(glm::dot(ToGlm(a), ToGlm(b)))));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return FromGlm(glm::slerp(ToGlm(a), ToGlm(b), Math::Clamp01(t)));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxAngle) {
    const float angle = Angle(from, to);
    // Slerp clamps its fraction, so a large `maxAngle` stops at `to`. With 90 degrees to go and a
    // limit of 30 the fraction is 1/3.
    return angle == 0 ? to : Slerp(from, to, maxAngle / angle);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = a.Inverse() * b;
    // atan2 stays exact for tiny angles, where an arc cosine near 1 would not. The absolute w
    // keeps the result within 180.
    return 2 * std::atan2(Vector3{turn.x, turn.y, turn.z}.Magnitude(), std::abs(turn.w)) * Math::kRadToDeg;
}

Vector3 Quaternion::EulerAngles() const {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(w, x, y, z)));
    // glm indexes by column, so m[2] is the turned z axis and this is its horizontal length.
    const double cosPitch = std::hypot(m[2][0], m[2][2]);
    const float pitch = WrapDegrees(std::atan2(-m[2][1], cosPitch));
    // Straight up or down, yaw and roll turn about the same axis: all of it counts as yaw.
    if (cosPitch < 1e-5) return {pitch, WrapDegrees(std::atan2(-m[0][2], m[0][0])), 0};
    return {pitch, WrapDegrees(std::atan2(m[2][0], m[2][2])), WrapDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (!std::isfinite(length) || length < kTinyLength) return identity;
    return {x / length, y / length, z / length, w / length};
}

std::string Quaternion::ToString() const {
    return Format("({0:F5}, {1:F5}, {2:F5}, {3:F5})", x, y, z, w);
}

}  // namespace Vessa
