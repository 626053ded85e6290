#pragma once

#include <optional>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"

namespace Vessa {

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    static void Describe(Type<RaycastHit>& type);
};

enum class QueryTriggers { Hit, Ignore };

/// Questions to the colliders on the layers of a mask. A ray does not see a simple shape that it starts in. A query
/// with values that are not numbers finds nothing.
class Physics {
public:
    static constexpr int kDefaultRaycastLayers = ~Layers::MaskOf(Layers::kIgnoreRaycast);
    /// No collider lies further from the origin, and no ray is longer.
    static constexpr float kReach = 1e6f;

    static inline Vector3 gravity{0, -9.81f, 0};

    /// The nearest hit.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kReach,
                                             int layerMask = kDefaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::Hit);
    /// Nearest first: where each simple shape is entered, and every surface of a mesh that is crossed.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kReach,
                                              int layerMask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Hit);
    static std::optional<RaycastHit> Linecast(Vector3 from, Vector3 to, int layerMask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Hit);

    /// The colliders that reach into the shape, oldest first.
    static std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, int layerMask = Layers::kEverything,
                                                    QueryTriggers triggers = QueryTriggers::Hit);
    /// `from` and `to` are the centres of its ends.
    static std::vector<Ref<Collider>> OverlapCapsule(Vector3 from, Vector3 to, float radius,
                                                     int layerMask = Layers::kEverything,
                                                     QueryTriggers triggers = QueryTriggers::Hit);

    static void Describe(Type<Physics>& type);
};

}  // namespace Vessa
