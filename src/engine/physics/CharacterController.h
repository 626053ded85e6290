#pragma once

#include "engine/physics/Colliders.h"

namespace Vessa {

/// Where a move was stopped; the values combine.
enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool Has(CollisionFlags flags, CollisionFlags flag) {
    return (flags | flag) == flags;
}

struct ControllerHit {
    Ref<Collider> collider;
    Vector3 point;
    /// Points at the controller.
    Vector3 normal;
};

/// For a component beside a character controller. It hears of each collider once a move, when the move is over.
class ControllerHitListener {
public:
    virtual void OnControllerHit(const ControllerHit& hit) = 0;

protected:
    ~ControllerHitListener() = default;
};

/// An upright capsule that goes only where `Move` takes it. It slides along walls, walks up and down steps and gentle
/// slopes, and slips off steep ones. It has no gravity of its own.
class CharacterController : public CapsuleCollider {
public:
    /// The steepest ground to stand on, in degrees.
    float slopeLimit = 45;
    /// The highest step to walk up, and the deepest to stay on the ground for.
    float stepOffset = 0.3f;
    /// The gap that it keeps to everything.
    float skinWidth = 0.02f;

    /// Does nothing while the controller is off. Raises an `Error` for a motion that is not finite.
    CollisionFlags Move(Vector3 motion);
    /// One time step at the level part of `velocity`, falling as gravity has it. True when it is on the ground.
    bool SimpleMove(Vector3 velocity);

    /// Of the last move. Walking along the ground counts as `Below`.
    CollisionFlags Flags() const { return flags_; }
    bool IsGrounded() const { return Has(flags_, CollisionFlags::Below); }

    static void Describe(Type<CharacterController>& type);

private:
    ColliderShape Shape() const override;
    void OnEnable() override;
    void OnDisable() override;

    CollisionFlags flags_ = CollisionFlags::None;
    float fallSpeed_ = 0;
};

}  // namespace Vessa
