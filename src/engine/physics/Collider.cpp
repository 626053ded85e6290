/*
 * Ties a collider to the physics world for as long as it is enabled. The proxy exists just for
 * that time, so its presence serves as the "on" switch: changes to a collider without one are not
 * queued.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/CollisionProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace Vessa {

Collider::Collider() = default;
Collider::~Collider() = default;

Bounds Collider::GetBounds() const {
    // Queued changes are applied first, or the bounds would lag behind the transform.
    if (proxy_) PhysicsWorld::Get().Synchronize();
    return proxy_ && proxy_->Shape() ? proxy_->GetBounds() : Bounds{GetTransform().Position()};
}

Ref<RigidBody> Collider::AttachedBody() const {
    return GetComponentInParent<RigidBody>();
}

void Collider::InvalidateBelow(const SceneObject& object) {
    for (const Ref<Collider>& collider : object.GetComponentsInChildren<Collider>()) collider->Invalidate();
}

void Collider::OnEnable() {
    proxy_ = std::make_unique<CollisionProxy>(*this);
    Invalidate();
}

void Collider::OnDisable() {
    // The world lets go of the collider while its proxy still exists.
    if (proxy_) PhysicsWorld::Get().Remove(*this);
    proxy_.reset();
}

void Collider::Invalidate() {
    if (proxy_) PhysicsWorld::Get().Queue(*this);
}

}  // namespace Vessa
