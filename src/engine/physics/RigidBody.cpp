/*
 * Keeps a body's settings and motion and decides whether Bullet moves it. UpdateSimulation creates
 * or drops the SimulatedBody and joins or leaves PhysicsWorld's list together, because the world's
 * step uses simulated_ of each listed body unchecked. The 2D body only places its transform.
 */
#include "engine/physics/RigidBody.h"

#include "engine/base/Error.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SimulatedBody.h"

namespace Vessa {
namespace {

constexpr float kLightest = 1e-4f;
constexpr float kHeaviest = 1e9f;

Vector3 Finite(Vector3 value) {
    if (!value.IsFinite()) throw Error("A rigid body's velocities and forces must be finite");
    return value;
}

}  // namespace

RigidBody::RigidBody() = default;
RigidBody::~RigidBody() = default;

void RigidBody::SetMass(float mass) {
    if (!std::isfinite(mass)) throw Error("A rigid body's mass must be finite");
    // Bullet takes a mass of 0 as immovable, so 0 becomes 0.0001.
    mass_ = Math::Clamp(mass, kLightest, kHeaviest);
}

void RigidBody::SetKinematic(bool kinematic) {
    kinematic_ = kinematic;
    if (kinematic) velocity_ = angularVelocity_ = force_ = {};
    if (IsActiveAndEnabled()) UpdateSimulation(!kinematic);
}

void RigidBody::SetVelocity(Vector3 velocity) {
    if (!kinematic_) velocity_ = Finite(velocity);
}

void RigidBody::SetAngularVelocity(Vector3 velocity) {
    if (!kinematic_) angularVelocity_ = Finite(velocity);
}

void RigidBody::AddForce(Vector3 force) {
    if (simulated_) force_ += Finite(force);
}

void RigidBody::UpdateSimulation(bool simulate) {
    // Comes before the early return: enabling a kinematic body leaves simulated_ null, yet its
    // colliders must look up their carrier again.
    Collider::InvalidateBelow(Owner());
    if (simulate == static_cast<bool>(simulated_)) return;
    if (simulate) {
        simulated_ = std::make_unique<SimulatedBody>(*this);
        PhysicsWorld::Get().Add(*this);
    } else {
        simulated_.reset();
        PhysicsWorld::Get().Remove(*this);
    }
}

float RigidBody2D::Rotation() const {
    // The transform forgets whole turns, so only the difference is taken from it: after
    // MoveRotation(450), a transform turned on to 100 reads as 460.
    return angle_ + Math::DeltaAngle(angle_, GetTransform().EulerAngles().z);
}

void RigidBody2D::MovePosition(Vector2 position) {
    GetTransform().SetPosition(Vector3::From(position, GetTransform().Position().z));
}

void RigidBody2D::MoveRotation(float angle) {
    GetTransform().SetEulerAngles({0, 0, angle});
    angle_ = angle;
}

}  // namespace Vessa
