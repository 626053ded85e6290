#pragma once

#include <optional>
#include <variant>

#include "engine/math/Quaternion.h"

// Exact distances between a capsule and the convex pieces that colliders are made of. The simulation's own sweeps are
// iterative and their normals noisy, which a walking character shows as jitter.
namespace Vessa {

/// Everything within `radius` of a line segment: also a sphere, or a point.
struct Capsule {
    Vector3 from, to;
    float radius = 0;

    constexpr Capsule Moved(Vector3 offset) const { return {from + offset, to + offset, radius}; }
};

struct Cuboid {
    Vector3 center;
    Quaternion rotation;
    Vector3 extents;
};

/// It must have an area.
struct Triangle {
    Vector3 a, b, c;
};

using Solid = std::variant<Capsule, Cuboid, Triangle>;

struct Separation {
    /// Negative when the two overlap.
    float gap = 0;
    /// The solid's nearest point, and the way out from it.
    Vector3 point;
    Vector3 normal;
};

struct Impact {
    float distance = 0;
    Vector3 point;
    Vector3 normal;
};

Separation Separate(const Capsule& capsule, const Solid& solid);

/// Where the capsule first touches the solid as it goes along a unit direction. One that overlaps already is stopped at
/// once, unless it is on its way out.
std::optional<Impact> Sweep(const Capsule& capsule, Vector3 direction, float maxDistance, const Solid& solid);

}  // namespace Vessa
