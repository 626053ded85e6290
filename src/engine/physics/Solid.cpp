#include "engine/physics/Solid.h"

#include <algorithm>

namespace Vessa {
namespace {

constexpr int kBisections = 20;
constexpr int kMaxSweepSteps = 32;
constexpr float kTouching = 1e-4f;
/// Points nearer than this give no reliable direction.
constexpr float kBlur = 1e-3f;
/// The sine of the flattest approach that counts as one.
constexpr float kGrazing = 1e-4f;

Vector3 NearestOnSegment(Vector3 from, Vector3 to, Vector3 point) {
    const Vector3 along = to - from;
    const float length = along.SqrMagnitude();
    return length > 0 ? from + along * Math::Clamp01(Dot(point - from, along) / length) : from;
}

// Each gives the way to `point` from the nearest point of the solid's core, which is the solid without its radius.

Vector3 Offset(const Capsule& capsule, Vector3 point) {
    return point - NearestOnSegment(capsule.from, capsule.to, point);
}

Vector3 Offset(const Cuboid& box, Vector3 point) {
    const Vector3 local = box.rotation.Inverse() * (point - box.center);
    return box.rotation * (local - Min(Max(local, -box.extents), box.extents));
}

Vector3 Offset(const Triangle& triangle, Vector3 point) {
    const auto& [a, b, c] = triangle;
    const Vector3 normal = Cross(b - a, c - a);
    std::optional<Vector3> shortest;
    for (const auto& [from, to] : {std::pair{a, b}, {b, c}, {c, a}}) {
        if (Dot(Cross(to - from, point - from), normal) >= 0) continue;
        const Vector3 offset = point - NearestOnSegment(from, to, point);
        if (!shortest || offset.SqrMagnitude() < shortest->SqrMagnitude()) shortest = offset;
    }
    return shortest ? *shortest : normal * (Dot(point - a, normal) / normal.SqrMagnitude());
}

// Each gives the shortest way out for a capsule whose axis meets the core at `point`.

Separation Escape(const Capsule& capsule, const Capsule& other, Vector3 point) {
    const Vector3 across = Cross(capsule.to - capsule.from, other.to - other.from).Normalized();
    return {-capsule.radius - other.radius, point, across == Vector3::zero ? Vector3::right : across};
}

/// Through a face whose plane lies `height` from `origin`.
Separation ThroughFace(const Capsule& capsule, Vector3 origin, Vector3 normal, float height, Vector3 point) {
    const float lowest = std::min(Dot(capsule.from - origin, normal), Dot(capsule.to - origin, normal));
    return {lowest - height - capsule.radius, point, normal};
}

Separation Escape(const Capsule& capsule, const Cuboid& box, Vector3 point) {
    Separation best{-INFINITY};
    for (const Vector3 face :
         {Vector3::up, Vector3::down, Vector3::right, Vector3::left, Vector3::forward, Vector3::back}) {
        const Separation way =
            ThroughFace(capsule, box.center, box.rotation * face, Dot(Abs(face), box.extents), point);
        if (way.gap > best.gap) best = way;
    }
    return best;
}

Separation Escape(const Capsule& capsule, const Triangle& triangle, Vector3 point) {
    const Vector3 area = Cross(triangle.b - triangle.a, triangle.c - triangle.a);
    const Vector3 normal = area / area.Magnitude();
    const Separation front = ThroughFace(capsule, triangle.a, normal, 0, point);
    const Separation back = ThroughFace(capsule, triangle.a, -normal, 0, point);
    return front.gap >= back.gap ? front : back;
}

/// The distance to a convex core has one valley along a line, so its slope can be bisected.
template <class Shape>
Vector3 NearestOnAxis(const Capsule& capsule, const Shape& shape) {
    const Vector3 axis = capsule.to - capsule.from;
    const auto isFalling = [&](float t) { return Dot(Offset(shape, capsule.from + axis * t), axis) < 0; };
    if (axis == Vector3::zero || !isFalling(0)) return capsule.from;
    if (isFalling(1)) return capsule.to;
    float low = 0, high = 1;
    for (int i = 0; i < kBisections; ++i) {
        const float middle = (low + high) / 2;
        (isFalling(middle) ? low : high) = middle;
    }
    return capsule.from + axis * high;
}

template <class Shape>
Separation SeparateFrom(const Capsule& capsule, const Shape& shape) {
    const Vector3 nearest = NearestOnAxis(capsule, shape);
    const Vector3 offset = Offset(shape, nearest);
    const float distance = offset.Magnitude();
    if (distance < kTinyLength) return Escape(capsule, shape, nearest);

    float surface = distance;
    if constexpr (std::is_same_v<Shape, Capsule>) surface -= shape.radius;
    const Vector3 normal = offset / distance;
    return {surface - capsule.radius, nearest - normal * surface, normal};
}

}  // namespace

Separation Separate(const Capsule& capsule, const Solid& solid) {
    return std::visit([&](const auto& shape) { return SeparateFrom(capsule, shape); }, solid);
}

// The gap between two convex shapes is convex in the distance travelled, so Newton's steps never pass the contact.
std::optional<Impact> Sweep(const Capsule& capsule, Vector3 direction, float maxDistance, const Solid& solid) {
    const bool isSharp = capsule.radius < kBlur && !std::holds_alternative<Capsule>(solid);
    Impact impact;
    for (int step = 0; step < kMaxSweepSteps; ++step) {
        const Separation now = Separate(capsule.Moved(direction * impact.distance), solid);
        impact.point = now.point;
        if (step == 0 || !isSharp || now.gap > kBlur) impact.normal = now.normal;
        const float approach = -Dot(direction, impact.normal);
        if (approach <= kGrazing) return std::nullopt;
        if (now.gap <= kTouching + impact.distance * 1e-6f) break;
        impact.distance += now.gap / approach;
        if (!(impact.distance <= maxDistance)) return std::nullopt;
    }
    return impact;
}

}  // namespace Vessa
