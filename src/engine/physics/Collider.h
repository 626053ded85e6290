#pragma once

#include <memory>

#include "engine/math/Geometry.h"
#include "engine/scene/SceneObject.h"

namespace Vessa {

class Collider;
class CollisionProxy;
class RigidBody;
struct ColliderShape;

/// For a component that wants to know what overlaps its object's colliders. A pair counts when one of the two is a
/// trigger and one of the two is carried by a rigid body or a character controller. An object hears of another collider
/// once, however many of its own touch it; a carrier also hears for the colliders below it.
/// A collider that is switched off leaves; one that is destroyed just vanishes.
class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    ~TriggerListener() = default;
};

/// Gives its object a shape, which follows the transform. Queries see every change at once.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// A trigger stops nothing and reports overlaps.
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger) { Change(trigger_, trigger); }
    float Friction() const { return friction_; }
    void SetFriction(float friction) { Change(friction_, friction); }
    /// From 0 to 1. The values of two colliders that meet are multiplied.
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness) { Change(bounciness_, bounciness); }

    /// In the world; without size while the collider is off.
    Bounds GetBounds() const;
    /// The nearest one on its object or above.
    Ref<RigidBody> AttachedBody() const;

    static void Describe(Type<Collider>& type);

protected:
    /// Where it is in the world now.
    virtual ColliderShape Shape() const = 0;

    template <class T>
    void Change(T& setting, const T& value) {
        setting = value;
        Invalidate();
    }
    /// For a component that carries the colliders of its hierarchy, when it comes or goes.
    static void InvalidateBelow(const SceneObject& object);

    void OnAttached() override { WatchTransform(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { Invalidate(); }
    void OnTransformMoved() override { Invalidate(); }

private:
    friend class CollisionProxy;
    friend class PhysicsWorld;
    friend class RigidBody;
    friend class SimulatedBody;

    void Invalidate();

    std::unique_ptr<CollisionProxy> proxy_;
    float friction_ = 0.6f;
    float bounciness_ = 0;
    bool trigger_ = false;
};

}  // namespace Vessa
