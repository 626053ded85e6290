/*
 * Answers rays and overlaps in two stages: PhysicsWorld lists the proxies whose boxes are met,
 * then the layer, the trigger setting and the true shape decide. Raycast and Linecast end in
 * RaycastAll, and OverlapSphere in OverlapCapsule, so input checks and sorting live in those two.
 * Sorting by instance id, for rays after distance, keeps results independent of the order in which
 * the tree yields them.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionProxy.h"
#include "engine/physics/PhysicsWorld.h"

namespace Vessa {
namespace {

bool IsWanted(const Collider& collider, int layerMask, QueryTriggers triggers) {
    return (Layers::MaskOf(collider.Owner().Layer()) & layerMask) != 0 &&
           (triggers != QueryTriggers::Ignore || !collider.IsTrigger());
}

bool IsWithinReach(Vector3 point) {
    return point.Magnitude() < Physics::kReach;
}

// A mesh that is not a hull counts by its surface alone: a capsule wholly inside it, clear of all
// triangles, does not touch it.
bool Touches(const CollisionProxy& proxy, const Capsule& capsule, const Bounds& bounds) {
    if (proxy.Placement().form.kind == ColliderShape::Kind::Hull) {
        // It has an inside, which its triangles do not tell.
        btCapsuleShape shape(capsule.radius, Distance(capsule.from, capsule.to));
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        // Bullet's capsule stands along y around its middle, so up is turned onto the axis and the
        // centre of the bounds is its place.
        probe.setWorldTransform(
            ToBullet(bounds.center, Quaternion::FromToRotation(Vector3::up, capsule.to - capsule.from)));
        return PhysicsWorld::Get().AreTouching(probe, proxy.Object());
    }
    std::vector<Solid> solids;
    // Solids and capsule are both shifted by the centre, so the gap is worked out with small
    // numbers.
    proxy.CollectSolids(bounds, bounds.center, solids);
    return std::ranges::any_of(
        solids, [&](const Solid& solid) { return Separate(capsule.Moved(-bounds.center), solid).gap <= 0; });
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) {
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask, triggers);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) {
    // Linecast passes a direction as long as its line; at unit length, distances along the ray are
    // world units.
    const Ray unit{ray.origin, ray.direction.Normalized()};
    if (!IsWithinReach(unit.origin) || !(unit.direction.SqrMagnitude() > 0) || !(maxDistance > 0)) return {};
    maxDistance = std::min(maxDistance, kReach);

    std::vector<RaycastHit> hits;
    std::vector<Impact> impacts;
    for (const CollisionProxy* proxy : PhysicsWorld::Get().Along(unit, maxDistance)) {
        if (!IsWanted(proxy->GetCollider(), layerMask, triggers)) continue;
        // The proxy appends, so impacts left here would be credited to the next collider as well.
        impacts.clear();
        proxy->Raycast(unit, maxDistance, impacts);
        for (const auto& [distance, point, normal] : impacts)
            hits.push_back({proxy->GetCollider(), point, normal, distance});
    }
    std::ranges::sort(hits, {},
                      [](const RaycastHit& hit) { return std::pair(hit.distance, hit.collider->InstanceId()); });
    return hits;
}

// Equal ends give a length of 0, which RaycastAll answers with no hits.
std::optional<RaycastHit> Physics::Linecast(Vector3 from, Vector3 to, int layerMask, QueryTriggers triggers) {
    return Raycast({from, to - from}, Distance(from, to), layerMask, triggers);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggers triggers) {
    return OverlapCapsule(center, center, radius, layerMask, triggers);
}

std::vector<Ref<Collider>> Physics::OverlapCapsule(Vector3 from, Vector3 to, float radius, int layerMask,
                                                   QueryTriggers triggers) {
    if (!IsWithinReach(from) || !IsWithinReach(to) || !(radius >= 0)) return {};
    const Capsule capsule{from, to, std::min(radius, kReach)};
    // The ends (0, 0, 0) and (0, 2, 0) with radius 0.5 give the centre (0, 1, 0) and the size (1,
    // 3, 1).
    const Bounds bounds{(from + to) / 2, Abs(to - from) + Vector3::one * (2 * capsule.radius)};

    std::vector<Ref<Collider>> found;
    for (const CollisionProxy* proxy : PhysicsWorld::Get().Near(bounds)) {
        Collider& collider = proxy->GetCollider();
        if (IsWanted(collider, layerMask, triggers) && Touches(*proxy, capsule, bounds)) found.emplace_back(collider);
    }
    std::ranges::sort(found, {}, [](const Ref<Collider>& collider) { return collider->InstanceId(); });
    return found;
}

}  // namespace Vessa
