/*
 * Moves an upright capsule through the colliders near it. Move gathers their solids relative to
 * the controller, lets CapsuleWalk find the offset, applies it to the transform, and only then
 * tells the listeners on its object. SimpleMove adds a fall speed that lasts between calls and
 * goes through Move, which clears it on the ground.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/frame/Time.h"
#include "engine/physics/CapsuleWalk.h"
#include "engine/physics/CollisionProxy.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace Vessa {
namespace {

/// Room for what a move cannot foresee: being pushed out of something, or up a slope.
constexpr float kLeeway = 0.1f;

/// The pieces of what may be in the way, relative to the controller: far from the origin, floats are coarse.
struct Surroundings {
    std::vector<Solid> solids;
    /// One for each solid.
    std::vector<Collider*> colliders;
};

Surroundings LookAround(const Transform& own, const Bounds& reach) {
    Surroundings found;
    for (const CollisionProxy* proxy : PhysicsWorld::Get().Near(reach)) {
        Collider& collider = proxy->GetCollider();
        if (collider.IsTrigger() || collider.GetTransform().IsChildOf(own)) continue;
        proxy->CollectSolids(reach, reach.center, found.solids);
        // A proxy may add several solids or none. Growing to the same size gives each new one its
        // collider: from 3 solids to 5, slots 3 and 4 are filled.
        found.colliders.resize(found.solids.size(), &collider);
    }
    return found;
}

// NaN fails the comparison too, and comes out as zero.
float AtLeastZero(float value) {
    return value > 0 ? value : 0;
}

}  // namespace

CollisionFlags CharacterController::Move(Vector3 motion) {
    // Written as a negated "less than" so that NaN is refused along with infinity.
    if (!(motion.Magnitude() < Physics::kReach)) throw Error("A character controller's motion must be finite");
    if (!IsActiveAndEnabled()) return CollisionFlags::None;

    const ColliderShape shape = Shape();
    const Vector3 half = Vector3::up * shape.form.measures.y;
    const Capsule capsule{-half, half, shape.form.measures.x + AtLeastZero(skinWidth)};
    // A step is at most the capsule's full height. With a half axis of 0.5 and a radius of 0.52
    // that is 2.04.
    const float step = std::min(AtLeastZero(stepOffset), half.y * 2 + capsule.radius * 2);
    // Half the size of the box to search. The motion's whole length counts on every axis, since
    // sliding can turn it; the step widens the box only vertically.
    const Vector3 reach = half + Vector3::up * step + Vector3::one * (capsule.radius + motion.Magnitude() + kLeeway);
    if (!(shape.position.Magnitude() + reach.Magnitude() < 4 * Physics::kReach)) return flags_ = CollisionFlags::None;

    const Surroundings around = LookAround(GetTransform(), {shape.position, reach * 2});
    const CapsuleWalk::Progress moved = CapsuleWalk(capsule, around.solids, slopeLimit, step).Move(motion);
    // Setting the same position again would still round it anew under a parent.
    if (moved.offset != Vector3::zero) GetTransform().SetPosition(GetTransform().Position() + moved.offset);
    // The state is complete before any listener runs, so a listener that asks for the flags sees
    // this move.
    flags_ = moved.flags;
    if (IsGrounded()) fallSpeed_ = 0;

    std::vector<ControllerHit> hits;
    for (const auto& [solid, impact] : moved.contacts) {
        const Ref<Collider> collider = around.colliders[solid];
        // Only the first contact with a collider is reported, however many of its solids were
        // touched.
        if (std::ranges::any_of(hits, [&](const ControllerHit& hit) { return hit.collider == collider; })) continue;
        hits.push_back({collider, shape.position + impact.point, impact.normal});
    }
    // A listener may destroy the owner or a collider, so both references are tested again as the
    // calls go on.
    const Ref<SceneObject> owner = Owner();
    for (const ControllerHit& hit : hits) {
        if (!owner) break;
        owner->Notify<ControllerHitListener>([&](ControllerHitListener& listener) {
            if (hit.collider) listener.OnControllerHit(hit);
        });
    }
    return moved.flags;
}

bool CharacterController::SimpleMove(Vector3 velocity) {
    if (!IsActiveAndEnabled()) return false;
    // The speed grows before the move, so even at rest there is a small push down that finds the
    // floor again. With a gravity of -10 and a step of 0.02, it becomes 0.2 and the move goes down
    // by 0.004.
    fallSpeed_ -= Physics::gravity.y * Time::Delta();
    return Has(Move((velocity.Flat() + Vector3::down * fallSpeed_) * Time::Delta()), CollisionFlags::Below);
}

ColliderShape CharacterController::Shape() const {
    ColliderShape shape = CapsuleCollider::Shape();
    // Keeps the capsule upright however the object is turned; its centre still follows the
    // rotation.
    shape.rotation = Quaternion::identity;
    return shape;
}

void CharacterController::OnEnable() {
    Collider::OnEnable();
    // The controller carries the colliders below it, so they are queued again when it comes or
    // goes.
    InvalidateBelow(Owner());
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    InvalidateBelow(Owner());
    flags_ = CollisionFlags::None;
    fallSpeed_ = 0;
}

}  // namespace Vessa
