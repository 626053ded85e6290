#pragma once

#include <memory>

#include "engine/scene/SceneObject.h"

namespace Vessa {

class SimulatedBody;

/// Lets physics move its object, with the colliders on it and below it as its shape. Setting the transform puts the
/// body there. A value that is not finite raises an `Error` and changes nothing.
class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    bool useGravity = true;
    /// How fast it slows down and stops spinning, per second.
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    float Mass() const { return mass_; }
    void SetMass(float mass);
    /// Moved only through its transform. Becoming kinematic stops it.
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);

    Vector3 Velocity() const { return velocity_; }
    void SetVelocity(Vector3 velocity);
    /// In radians per second.
    Vector3 AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vector3 velocity);
    /// Acts during the next fixed step.
    void AddForce(Vector3 force);

    Vector3 Position() const { return GetTransform().Position(); }
    Quaternion Rotation() const { return GetTransform().Rotation(); }
    void MovePosition(Vector3 position) { GetTransform().SetPosition(position); }
    void MoveRotation(Quaternion rotation) { GetTransform().SetRotation(rotation); }

    static void Describe(Type<RigidBody>& type);

private:
    friend class PhysicsWorld;
    friend class SimulatedBody;

    void OnEnable() override { UpdateSimulation(!kinematic_); }
    void OnDisable() override { UpdateSimulation(false); }
    void UpdateSimulation(bool simulate);

    /// Only while physics moves it.
    std::unique_ptr<SimulatedBody> simulated_;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    Vector3 force_;
    float mass_ = 1;
    bool kinematic_ = false;
};

/// A body in the x-y plane that tweens and scripts place. Nothing simulates it.
class RigidBody2D : public Component {
public:
    Vector2 Position() const { return GetTransform().Position().XY(); }
    /// About the z axis, in degrees. It counts whole turns.
    float Rotation() const;
    void MovePosition(Vector2 position);
    void MoveRotation(float angle);

    static void Describe(Type<RigidBody2D>& type);

private:
    float angle_ = 0;
};

}  // namespace Vessa
