#pragma once

#include <array>
#include <optional>

#include "engine/math/Matrix.h"

namespace Vessa {

/// `x` and `y` are the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static constexpr Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return Min() + Size() / 2; }

    /// The minimum edges are inside, the maximum edges are not.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    constexpr bool Overlaps(Rect r) const { return r.XMax() > x && r.x < XMax() && r.YMax() > y && r.y < YMax(); }
    /// Without area when they do not overlap.
    Rect Intersection(Rect other) const;
    std::string ToString() const;

    constexpr bool operator==(const Rect&) const = default;
};

/// A box along the axes. Its faces count as inside.
struct Bounds {
    Vector3 center;
    Vector3 size;

    static constexpr Bounds MinMax(Vector3 min, Vector3 max) { return {(min + max) / 2, max - min}; }

    constexpr Vector3 Extents() const { return size / 2; }
    constexpr Vector3 Min() const { return center - Extents(); }
    constexpr Vector3 Max() const { return center + Extents(); }

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    /// The box around this one after `matrix`.
    Bounds Transformed(const Matrix4x4& matrix) const;

    constexpr bool operator==(const Bounds&) const = default;
};

struct Ray {
    Vector3 origin;
    /// Of unit length.
    Vector3 direction = Vector3::forward;

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vector3 normal = Vector3::up;
    float distance = 0;

    static Plane Through(Vector3 point, Vector3 normal);

    /// Positive on the side that the normal points to.
    constexpr float DistanceTo(Vector3 point) const { return Dot(normal, point) + distance; }
    /// How far along the ray the plane is met, if it is.
    std::optional<float> Raycast(const Ray& ray) const;
};

/// What a camera sees: six planes that face inward.
struct Frustum {
    std::array<Plane, 6> planes;

    static Frustum From(const Matrix4x4& worldToClip);

    /// False only for a box that lies wholly behind one plane.
    bool Intersects(const Bounds& bounds) const;
};

}  // namespace Vessa
